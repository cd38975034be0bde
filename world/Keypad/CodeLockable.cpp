/*
 * Decides whether an entered code opens the lock and carries out what follows. A wrong code
 * changes no state here and gives only a message and a sound. The right one sets isUnlocked first
 * and then reaches the door, the saws and the quest, passing over a target that is missing.
 */
#include "world/Keypad/CodeLockable.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Interaction/RaycastInteractor.h"
#include "run/Quest/QuestSystem.h"
#include "world/Door/DoorController.h"
#include "world/Hazards/SawGroupController.h"

using namespace engine;

ENGINE_COMPONENT(CodeLockable) {
    type.Field("correctCode", &CodeLockable::correctCode);
    type.Field("isUnlocked", &CodeLockable::isUnlocked);
    type.Field("connectedDoor", &CodeLockable::connectedDoor);
    type.Field("sawGroup", &CodeLockable::sawGroup);
    type.Field("lockedInfo", &CodeLockable::lockedInfo);
    type.Operation("TryCode", &CodeLockable::TryCode);
}

void CodeLockable::TryCode(std::string_view enteredCode) {
    // Without this check a second right code would toggle the door again.
    if (isUnlocked) return;
    AudioManager* audio = AudioManager::Instance.Get();
    if (enteredCode != correctCode) {
        if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
            hub->ShowInfoDirect("Hatalı şifre!", InfoImportance::Critical);
        if (audio) audio->PlayUI("keypad_wrong");
        return;
    }
    isUnlocked = true;
    if (audio) audio->PlayUI("keypad_true");
    if (DoorController* door = connectedDoor.Get()) {
        // Cleared first so that the toggle finds the door unlocked.
        door->isLocked = false;
        door->ToggleDoor();
    }
    if (SawGroupController* saws = sawGroup.Get()) {
        Log::Info("[CodeLockable] Correct code -> stopping saw group.");
        saws->StopAllGracefully();
    } else {
        // A lock without a saw group only logs this; the quest below is still completed.
        Log::Warning("[CodeLockable] sawGroup atanmadı; testereler durdurulmadı.");
    }
    if (QuestSystem* quests = QuestSystem::Instance.Get()) quests->CompleteQuest(kQuestId);
}
