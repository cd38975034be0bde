/*
 * Feeds sample quests to the live QuestSystem and schedules the completion of the first; Instance
 * must be set before Start runs here.
 */
#include "run/Quest/QuestDemo.h"

#include <memory>

#include "engine/core/DevTools.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "run/Quest/QuestSystem.h"

using namespace engine;

ENGINE_COMPONENT(QuestDemo) {
    type.Operation("CompleteFirst", &QuestDemo::CompleteFirst);
}

void QuestDemo::Start() {
    if (!kDevTools) return;
    QuestSystem* qs = QuestSystem::Instance.Get();
    if (!qs) {
        Log::Warning("[QuestDemo] QuestSystem yok; demo görevleri eklenmedi.");
        return;
    }
    // EnqueueQuest does not touch the active list, so CompleteFirst has an effect just while
    // quest_1 is the current quest.
    for (int i = 1; i <= 10; ++i)
        qs->EnqueueQuest(
            std::make_shared<QuestData>(Format("quest_{0}", i), Format("Görev {0}: Bir şey yap", i), "", ""));
    Invoke("CompleteFirst", 2);
}

void QuestDemo::CompleteFirst() {
    if (QuestSystem* qs = QuestSystem::Instance.Get()) qs->CompleteQuest("quest_1");
}
