// QuestUI: one text listing quests, each with a coloured state label ("[Aktif]", "[Tamamlandı]",
// "[Başarısız]") before its title. For scene content; nothing in the game calls it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "run/Quest/QuestData.h"

namespace engine {
class Text;
}

class QuestUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> questListText;

    void UpdateQuestList(const std::vector<QuestData>& quests);
};
