/*
 * Unlocks a door when the right tool is used on it, and opens it too if openOnUnlock is set. Awake
 * collects up to three kinds of door controller and an animator, and Start puts the animator in
 * its idle state. TryUnlockWith then works on every controller it has, or on the bare animator
 * when there is none. Both ways end in the same sound, effect, message and optional removal.
 */
#include "world/Tools/ToolUnlockableDoor.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Info/InfoImportance.h"

using namespace engine;

ENGINE_COMPONENT(ToolUnlockableDoor) {
    type.Field("requiredTool", &ToolUnlockableDoor::requiredTool);
    type.Field("requiredToolMessage", &ToolUnlockableDoor::requiredToolMessage);
    type.Field("successMessage", &ToolUnlockableDoor::successMessage);
    type.Field("openOnUnlock", &ToolUnlockableDoor::openOnUnlock);
    type.Field("destroyAfterUnlock", &ToolUnlockableDoor::destroyAfterUnlock);
    type.Field("unlockSfx", &ToolUnlockableDoor::unlockSfx);
    type.Field("unlockVfx", &ToolUnlockableDoor::unlockVfx);
    type.Field("vfxPoint", &ToolUnlockableDoor::vfxPoint);
    type.Field("doorA", &ToolUnlockableDoor::doorA);
    type.Field("doorB", &ToolUnlockableDoor::doorB);
    type.Field("doorAnim", &ToolUnlockableDoor::doorAnim);
    type.Field("animator", &ToolUnlockableDoor::animator);
    type.Field("animatorRoot", &ToolUnlockableDoor::animatorRoot);
    type.Field("openStateName", &ToolUnlockableDoor::openStateName);
    type.Field("openTriggerName", &ToolUnlockableDoor::openTriggerName);
    type.Field("openLayer", &ToolUnlockableDoor::openLayer);
    type.Field("openCrossFade", &ToolUnlockableDoor::openCrossFade);
    type.Field("forceIdleOnStart", &ToolUnlockableDoor::forceIdleOnStart);
    type.Field("idleStateName", &ToolUnlockableDoor::idleStateName);
    type.Field("debugLogs", &ToolUnlockableDoor::debugLogs);
}

namespace {
void Show(std::string_view text, InfoImportance level, float seconds) {
    // Without a hub the message is dropped and the unlocking goes on as usual.
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo(text, level, seconds);
}
}  // namespace

void ToolUnlockableDoor::Awake() {
    // Each kind of controller is looked for separately, so a door may end up with more than one; a
    // reference set in the scene is kept.
    if (!doorA) doorA = gameObject().GetComponentInParent<DoorController>();
    if (!doorB) doorB = gameObject().GetComponentInParent<DoubleDoorController>();
    if (!doorAnim) doorAnim = gameObject().GetComponentInParent<DoubleDoorController_Anim>();
    if (!animator) {
        FindAnimator();
        if (!animator && debugLogs)
            Log::Warning("[ToolUnlockableDoor] Animator otomatik bulunamadı: " + gameObject().name());
    }
}

// Goes from the most explicit place to the widest: animatorRoot, this object, its parents, then
// its children. Each step runs only if the ones before it found nothing. Awake calls it, and so
// does TryUnlockWith if there is still no animator by then.
void ToolUnlockableDoor::FindAnimator() {
    if (Transform* root = animatorRoot.Get()) animator = root->gameObject().GetComponent<Animator>();
    if (!animator) animator = gameObject().GetComponent<Animator>();
    if (!animator) animator = gameObject().GetComponentInParent<Animator>();
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void ToolUnlockableDoor::Start() {
    Animator* anim = animator.Get();
    if (!anim) return;
    // The state is checked first, so an animator without this idle state on openLayer is left as
    // it is.
    if (forceIdleOnStart && anim->HasState(openLayer, idleStateName)) anim->Play(idleStateName, openLayer, 0);
    // Clears an open trigger that is already pending, which could otherwise open the door before a
    // tool is used.
    if (!openTriggerName.empty()) anim->ResetTrigger(openTriggerName);
}

bool ToolUnlockableDoor::TryUnlockWith(ToolType tool) {
    if (debugLogs) {
        Animator* anim = animator.Get();
        Log::Info(Format(
            "[ToolUnlockableDoor] TryUnlockWith tool={0}, req={1}, doorA={2}, doorB={3}, doorAnim={4}, "
            "animator={5}",
            ToolTypeName(tool), ToolTypeName(requiredTool), doorA ? doorA->gameObject().name() : "null",
            doorB ? doorB->gameObject().name() : "null", doorAnim ? doorAnim->gameObject().name() : "null",
            anim ? anim->gameObject().name() : "null"));
    }
    // The wrong tool leaves at this point, before a lock or an animator is touched, so the door
    // stays as it was.
    if (tool != requiredTool) {
        Show(requiredToolMessage.empty() ? "Uygun alet gerekiyor." : requiredToolMessage,
             InfoImportance::Important, 1.4f);
        if (debugLogs) Log::Info("[ToolUnlockableDoor] Wrong tool.");
        return false;
    }
    // The animator is driven directly only if no controller exists. With doorA set, for example,
    // an animator found in Awake is not played from here.
    const bool anyDoor = doorA || doorB || doorAnim;
    if (DoorController* door = doorA.Get()) {
        // The lock is cleared before the door is used, so that use meets an unlocked door. The
        // three blocks are independent: each controller present is unlocked, and used as well if
        // openOnUnlock is set.
        door->isLocked = false;
        if (openOnUnlock) door->TryInteractWithDoor();
        if (debugLogs) Log::Info("[ToolUnlockableDoor] Unlocked DoorController");
    }
    if (DoubleDoorController* door = doorB.Get()) {
        door->isLocked = false;
        if (openOnUnlock) door->TryInteractWithDoor();
        if (debugLogs) Log::Info("[ToolUnlockableDoor] Unlocked DoubleDoorController");
    }
    if (DoubleDoorController_Anim* door = doorAnim.Get()) {
        door->isLocked = false;
        if (openOnUnlock) door->TryInteractWithDoor();
        if (debugLogs) Log::Info("[ToolUnlockableDoor] Unlocked DoubleDoorController_Anim");
    }
    if (!anyDoor) {
        // A second try, for an animator that was not there yet in Awake.
        if (!animator) FindAnimator();
        Animator* anim = animator.Get();
        if (!anim) {
            Log::Warning(
                "[ToolUnlockableDoor] Animator bulunamadı: 'animator' ya da 'animatorRoot' atanmalı.");
            // With neither a controller nor an animator there is nothing to unlock, so the call
            // fails without sound, effect or success message.
            return false;
        }
        // With openOnUnlock off the animator is left alone, but the unlock still counts: the
        // effects and message follow and the result is true.
        if (openOnUnlock) {
            // The trigger is used only if the animator has it; an empty or unknown name leads on
            // to the state cross-fade.
            if (!openTriggerName.empty() &&
                anim->HasParameter(openTriggerName, AnimatorParameterType::Trigger)) {
                anim->ResetTrigger(openTriggerName);
                anim->SetTrigger(openTriggerName);
                if (debugLogs) Log::Info("[ToolUnlockableDoor] Animator Trigger => " + openTriggerName);
            } else if (anim->HasState(openLayer, openStateName)) {
                anim->CrossFade(openStateName, openCrossFade, openLayer, 0.0f);
                if (debugLogs) Log::Info("[ToolUnlockableDoor] Animator CrossFade => " + openStateName);
            } else {
                // Last attempt, when openLayer does not report the state either. The warning is
                // logged even with debugLogs off, and the call still returns true.
                anim->Play(openStateName, openLayer, 0);
                Log::Warning("[ToolUnlockableDoor] State bulunamadı, Play denendi: " + openStateName);
            }
        }
    }
    const Vec3 at = vfxPoint ? vfxPoint->position() : transform().position();
    if (unlockSfx) AudioSource::PlayClipAtPoint(unlockSfx, at, 1.0f);
    if (unlockVfx) Instantiate(*unlockVfx, at, math::Identity());
    if (!successMessage.empty()) Show(successMessage, InfoImportance::Normal, 1.2f);
    // Removes only this component; the door and its controllers stay. If it is kept, nothing here
    // records the unlock, so another call with the right tool runs all of this again, including
    // the use of the doors.
    if (destroyAfterUnlock) Destroy(this);
    return true;
}
