// QuestUIRuntime: the objective rows of one quest id, one row per objective counter of the quest
// system, made on first use from a row template under a container and reused after.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

struct ObjectiveState;
class QuestSystem;

class QuestUIRuntime : public engine::Behaviour {
public:
    std::string questId = "repair_car";
    engine::Ref<engine::RectTransform> contentParent;
    engine::AssetRef<engine::Prefab> rowPrefab;

    void RefreshObjective(std::string_view qId, const ObjectiveState* st);
    void RefreshAll(const QuestSystem& qs);
    // The row text of an objective id, or null before its first refresh.
    engine::Text* RowText(std::string_view objectiveId) const;

private:
    std::map<std::string, engine::Ref<engine::Text>, std::less<>> rows_;
};
