/*
 * Appends one row per call by instantiating the row prefab under the content transform and handing
 * the quest's texts to the row's own component.
 */
#include "run/Quest/CompletedQuestLog.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "run/Quest/QuestLogItem.h"

using namespace engine;

ENGINE_COMPONENT(CompletedQuestLog) {
    type.Field("content", &CompletedQuestLog::content);
    type.Field("itemPrefab", &CompletedQuestLog::itemPrefab);
}

void CompletedQuestLog::AddCompleted(const QuestData& quest, bool success) {
    if (!content || !itemPrefab) return;
    GameObject* row = Instantiate(*itemPrefab, &content->gameObject().transform());
    if (!row) return;
    // Counted before binding, so a prefab without a QuestLogItem still adds to RowCount.
    ++rows_;
    if (auto* item = row->GetComponent<QuestLogItem>()) item->Bind(quest.title, quest.description, success);
}
