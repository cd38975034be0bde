/*
 * Hands the serialized quest id to whichever QuestSystem is the Instance at that moment, looked up
 * anew on each call.
 */
#include "run/Quest/QuestCompleter.h"

#include "engine/core/Reflection.h"
#include "run/Quest/QuestSystem.h"

ENGINE_COMPONENT(QuestCompleter) {
    type.Field("questID", &QuestCompleter::questID);
    type.Operation("Complete", &QuestCompleter::Complete);
}

void QuestCompleter::Complete() {
    if (questID.empty()) return;
    if (QuestSystem* quests = QuestSystem::Instance.Get()) quests->CompleteQuest(questID);
}
