// CompletedQuestLog: the log of finished quests, one row appended per finished quest (and all at
// once when the quests are restored at launch); rows are never removed while the app runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "run/Quest/QuestData.h"

namespace engine {
class RectTransform;
}

class CompletedQuestLog : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> content;
    engine::AssetRef<engine::Prefab> itemPrefab;

    void AddCompleted(const QuestData& quest, bool success);
    size_t RowCount() const { return rows_; }

private:
    size_t rows_ = 0;
};
