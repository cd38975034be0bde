/*
 * Runs a lever pull as a timed sequence that ends with the door opening. TryToggle decides whether
 * a pull may start and launches CoSequence, which plays the lever, waits for it, then plays the
 * door and unlocks the linked door scripts. used_ and running_ carry the state between the two:
 * the first blocks repeats of a one-shot lever, the second blocks overlapping pulls.
 */
#include "world/Generator/LeverSwitch.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorActions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Generator/GeneratorController.h"

using namespace engine;

ENGINE_COMPONENT(LeverSwitch) {
    type.Field("generator", &LeverSwitch::generator);
    type.Field("doorA", &LeverSwitch::doorA);
    type.Field("doorB", &LeverSwitch::doorB);
    type.Field("doorAnim", &LeverSwitch::doorAnim);
    type.Field("leverAnimator", &LeverSwitch::leverAnimator);
    type.Field("doorAnimator", &LeverSwitch::doorAnimator);
    type.Field("commonTrigger", &LeverSwitch::commonTrigger);
    type.Field("leverStateName", &LeverSwitch::leverStateName);
    type.Field("doorOpenStateName", &LeverSwitch::doorOpenStateName);
    type.Field("leverToDoorDelay", &LeverSwitch::leverToDoorDelay);
    type.Field("leverSfx", &LeverSwitch::leverSfx);
    type.Field("doorSfx", &LeverSwitch::doorSfx);
    type.Field("needGenMsg", &LeverSwitch::needGenMsg);
    type.Field("openDoorOnUnlock", &LeverSwitch::openDoorOnUnlock);
    type.Field("oneShot", &LeverSwitch::oneShot);
    type.Field("debugLogs", &LeverSwitch::debugLogs);
    type.Field("leverEnterTimeout", &LeverSwitch::leverEnterTimeout);
    type.Field("leverFinishTimeout", &LeverSwitch::leverFinishTimeout);
}

void LeverSwitch::Debug(const std::string& line, bool warning) const {
    // Silences warnings as well as information, so timeouts and missing states are reported only
    // with debugLogs on.
    if (!debugLogs) return;
    if (warning) {
        Log::Warning(line);
    } else {
        Log::Info(line);
    }
}

bool LeverSwitch::TryToggle() {
    if (oneShot && used_) {
        Debug("[Lever] already used.");
        return false;
    }
    if (running_) {
        Debug("[Lever] already running.");
        return false;
    }
    // An unpowered pull returns before used_ is set, so a one-shot lever can still be pulled after
    // the generator starts. With no generator linked the check is passed.
    if (const GeneratorController* gen = generator.Get(); gen && !gen->IsPowered) {
        if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
            hub->ShowTemporaryInfo(needGenMsg, InfoImportance::Important, 1.3f);
        return false;
    }
    // Recorded for repeatable levers too, so used() tells whether a pull has ever started; only
    // oneShot turns it into a refusal.
    used_ = true;
    StartTask(CoSequence());
    return true;
}

namespace {

// Builds the log line for the action that was actually played. The kind "Door " with trigger Pull
// gives "[Lever] Door Trigger -> Pull"; a state result with layer -1 is shown as layer 0.
std::string DescribeAction(const char* kind, const AnimatorActionResult& r, const std::string& trigger,
                           const std::string& state) {
    if (r.kind == AnimatorActionKind::Trigger)
        return std::string("[Lever] ") + kind + "Trigger -> " + trigger;
    return std::string("[Lever] ") + kind + "State -> " + state + " (layer " +
           std::to_string(std::max(0, r.layer)) + ")";
}

}  // namespace

Task LeverSwitch::CoSequence() {
    running_ = true;
    if (Animator* lever = leverAnimator.Get()) {
        const AnimatorActionResult r = PlayTriggerOrState(lever, commonTrigger, leverStateName);
        if (r.kind != AnimatorActionKind::None) Debug(DescribeAction("", r, commonTrigger, leverStateName));
        if (leverSfx) AudioSource::PlayClipAtPoint(leverSfx, transform().position());
        // Picks how to wait for the lever. No state name means the fixed delay, 0.5 s by default;
        // a state found on some layer is followed through enter and finish; a name the animator
        // lacks falls back to the delay. A negative delay counts as zero.
        if (leverStateName.empty()) {
            co_await WaitSeconds(std::max(0.0f, leverToDoorDelay));
        } else if (lever->FindLayerWithState(leverStateName) >= 0) {
            StateWaitOutcome entered;
            co_await CoWaitForStateEnter(lever, leverStateName, 0, leverEnterTimeout, &entered);
            // A timeout is only logged. The sequence goes on, so a lever animation that never
            // enters or finishes its state does not keep the door shut.
            if (!entered.entered) Debug("[Lever] WaitForStateEnter timeout: " + leverStateName, true);
            StateWaitOutcome finished;
            // The fourth argument is half the finish timeout, capped at 0.75: a timeout of 1.5
            // gives 0.75, 1.0 gives 0.5, and 4 still gives 0.75.
            co_await CoWaitForStateFinish(lever, leverStateName, 0,
                                          std::min(0.5f * leverFinishTimeout, 0.75f), leverFinishTimeout,
                                          &finished);
            if (!finished.finished) Debug("[Lever] WaitForStateFinish timeout: " + leverStateName, true);
        } else {
            Debug("[Lever] State not found: " + leverStateName + " -> using leverToDoorDelay", true);
            co_await WaitSeconds(std::max(0.0f, leverToDoorDelay));
        }
    } else {
        // Without a lever animator there is no lever sound and no delay; the door part follows at
        // once.
        Debug("[Lever] leverAnimator missing, skipping lever anim.", true);
    }

    // The door's animation and the door scripts below are independent, so either can be linked
    // without the other. The sound needs the animator, but plays even when no trigger or state was
    // found.
    if (Animator* door = doorAnimator.Get()) {
        const AnimatorActionResult r = PlayTriggerOrState(door, commonTrigger, doorOpenStateName);
        if (r.kind != AnimatorActionKind::None)
            Debug(DescribeAction("Door ", r, commonTrigger, doorOpenStateName));
        if (doorSfx) AudioSource::PlayClipAtPoint(doorSfx, transform().position());
    }
    // When off, the linked scripts are neither unlocked nor opened, and only the animation above
    // plays.
    if (openDoorOnUnlock) {
        if (DoorController* d = doorA.Get()) {
            // Unlocked before the interaction, so the door's own handling already finds the lock
            // off. The same order holds for the other two door types.
            d->isLocked = false;
            d->TryInteractWithDoor();
        }
        if (DoubleDoorController* d = doorB.Get()) {
            d->isLocked = false;
            d->TryInteractWithDoor();
        }
        if (DoubleDoorController_Anim* d = doorAnim.Get()) {
            d->isLocked = false;
            d->TryInteractWithDoor();
        }
    }
    // Cleared last, so a repeatable lever accepts the next pull only after the door steps have
    // been carried out.
    running_ = false;
}
