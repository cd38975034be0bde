/*
 * Turns a player's entry into at most one quest request and polls for reasons to leave the level.
 * An entry passes its checks in a fixed order: service and id, door, completed, active, and only
 * then a start. Apart from entries, each frame compares the quest and the door with the removal
 * flags, so the zone can go without being entered.
 */
#include "run/Quest/QuestTrigger.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "run/Quest/QuestSystem.h"
#include "world/Door/DoorController.h"

using namespace engine;

ENGINE_COMPONENT(QuestTrigger) {
    type.Field("questID", &QuestTrigger::questID);
    type.Field("customTitle", &QuestTrigger::customTitle);
    type.Field("customDescription", &QuestTrigger::customDescription);
    type.Field("startIfInactive", &QuestTrigger::startIfInactive);
    type.Field("remindIfActive", &QuestTrigger::remindIfActive);
    type.Field("destroyWhenCompleted", &QuestTrigger::destroyWhenCompleted);
    type.Field("remindCooldown", &QuestTrigger::remindCooldown);
    type.Field("requireDoorLocked", &QuestTrigger::requireDoorLocked);
    type.Field("doorRef", &QuestTrigger::doorRef);
    type.Field("destroyWhenUnlocked", &QuestTrigger::destroyWhenUnlocked);
    type.Operation("HandleTrigger", &QuestTrigger::HandleTrigger);
}

namespace {

bool IsBlankText(const std::string& s) {
    return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

// A door set in the scene wins; otherwise one is looked up through the parents. Finding none is
// allowed: the door conditions test doorRef first and then have no effect.
void QuestTrigger::Start() {
    if (!doorRef) doorRef = gameObject().GetComponentInParent<DoorController>();
    TryAutoDestroy();
}

void QuestTrigger::Update() {
    TryAutoDestroy();
    TryDestroyIfUnlocked();
}

void QuestTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) HandleTrigger();
}

void QuestTrigger::HandleTrigger() {
    QuestSystem* qs = QuestSystem::Instance.Get();
    if (!qs || IsBlankText(questID)) return;
    if (requireDoorLocked && doorRef && !doorRef->isLocked) return;
    if (qs->IsQuestCompleted(questID)) {
        if (destroyWhenCompleted) Destroy(&gameObject());
        return;
    }
    if (qs->IsQuestActive(questID)) {
        // The initial -999 lets an entry at 0 s remind, as 999 is over 3. After a reminder at 10
        // s, an entry at 12.5 is ignored and one at 13 reminds again.
        if (remindIfActive && Time::time() - lastRemind_ >= remindCooldown) {
            qs->RemindQuest(questID);
            lastRemind_ = Time::time();
        }
        return;
    }
    if (startIfInactive)
        qs->StartQuest(questID, IsBlankText(customTitle) ? std::string() : customTitle,
                       IsBlankText(customDescription) ? std::string() : customDescription);
}

void QuestTrigger::TryAutoDestroy() {
    QuestSystem* qs = QuestSystem::Instance.Get();
    if (destroyWhenCompleted && qs && qs->IsQuestCompleted(questID)) Destroy(&gameObject());
}

void QuestTrigger::TryDestroyIfUnlocked() {
    if (destroyWhenUnlocked && doorRef && !doorRef->isLocked) Destroy(&gameObject());
}
