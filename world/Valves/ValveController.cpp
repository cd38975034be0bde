/*
 * Counts a valve's steps to either side and fits its missing handle. Both rotate operations go
 * through Turn, which checks the handle, the time lock and the puzzle's rules before it counts the
 * step, moves the wheel and reports to the manager. Fitting a handle reports there too, so both
 * actions trigger the check for a solution. The manager reads the counts and may cap them during
 * the report. The static searches lead from an object the player looks at to a valve.
 */
#include "world/Valves/ValveController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Valves/ValveHandlePickup.h"
#include "world/Valves/ValveHitProxy.h"
#include "world/Valves/ValvePuzzleManager.h"

using namespace engine;

ENGINE_COMPONENT(ValveController) {
    type.Field("manager", &ValveController::manager);
    type.Field("valveIndex", &ValveController::valveIndex);
    type.Field("isInstalled", &ValveController::isInstalled);
    type.Field("handleVisual", &ValveController::handleVisual);
    type.Field("destroyCarriedOnAttach", &ValveController::destroyCarriedOnAttach);
    type.Field("rotateRoot", &ValveController::rotateRoot);
    type.Field("stepAngle", &ValveController::stepAngle);
    type.Field("rotateLocalY", &ValveController::rotateLocalY);
    type.Field("handleAnimator", &ValveController::handleAnimator);
    type.Field("turnRightTrigger", &ValveController::turnRightTrigger);
    type.Field("turnLeftTrigger", &ValveController::turnLeftTrigger);
    type.Field("sfxRight", &ValveController::sfxRight);
    type.Field("sfxLeft", &ValveController::sfxLeft);
    type.Field("turnAnimSeconds", &ValveController::turnAnimSeconds);
    type.Field("lockButtonsWhileTurning", &ValveController::lockButtonsWhileTurning);
    type.Field("debugLogs", &ValveController::debugLogs);
    type.Operation("RotateRight", &ValveController::RotateRight);
    type.Operation("RotateLeft", &ValveController::RotateLeft);
    type.Operation("ResetCounts", &ValveController::ResetCounts);
}

namespace {

void Tell(std::string_view message, InfoImportance level, float seconds) {
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo(message, level, seconds);
}

}  // namespace

void ValveController::Awake() {
    if (!rotateRoot) {
        if (GameObject* visual = handleVisual.Get()) rotateRoot = &visual->transform();
    }
    // Overwrites the visual's saved active state, so isInstalled alone decides whether the handle
    // shows at the start.
    if (GameObject* visual = handleVisual.Get()) visual->SetActive(isInstalled);
}

bool ValveController::IsTurning() const {
    return Time::time() < _turnUnlockAt;
}

void ValveController::ResetCounts() {
    RightCount = 0;
    LeftCount = 0;
}

// A negative maximum leaves that side uncapped, while 0 holds it at zero. With rightMax 2, a count
// of 3 drops to 2 and a count of 1 stays.
void ValveController::CapCounts(int rightMax, int leftMax) {
    if (rightMax >= 0 && RightCount > rightMax) RightCount = rightMax;
    if (leftMax >= 0 && LeftCount > leftMax) LeftCount = leftMax;
}

// A valve that already has its handle reports success without touching the player's hand.
bool ValveController::TryAttachHandleFromCarrier() {
    if (isInstalled) {
        if (debugLogs) Log::Info("[Valve] Zaten takılı.");
        return true;
    }
    PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get();
    if (!carrier || !carrier->HasValve()) {
        if (debugLogs) Log::Warning("[Valve] Elde vana kolu yok (HasValve=false).");
        Tell("Elinde vana kolu yok.", InfoImportance::Important, 1.1f);
        return false;
    }
    auto* handle = dynamic_cast<ValveHandlePickup*>(carrier->TakeValveFromHands());
    if (!handle) {
        if (debugLogs) Log::Warning("[Valve] TakeValveFromHands null döndü.");
        return false;
    }
    if (GameObject* visual = handleVisual.Get()) {
        visual->SetActive(true);
    } else {
        Log::Warning(Format("[Valve] handleVisual atanmamış (index={0}).", valveIndex));
    }
    // Set before the report below, because the manager's AllInstalled reads this flag.
    isInstalled = true;
    if (destroyCarriedOnAttach) {
        Destroy(&handle->gameObject());
    } else {
        // The kept handle sits at the valve's origin without rotation. The carried state leaves it
        // kinematic with trigger colliders, and removing the pickup component last means it can't
        // be collected again.
        Transform& t = handle->transform();
        t.SetParent(&transform(), false);
        t.SetLocalPositionAndRotation(Vec3(0.0f), Quat(1, 0, 0, 0));
        handle->SetCarriedPhysics(true);
        Destroy(handle);
    }
    if (debugLogs) Log::Info(Format("[Valve] Handle attached. index={0}", valveIndex));
    if (ValvePuzzleManager* m = manager.Get()) m->OnValveChanged(this);
    return true;
}

// The refusals come first and leave the counts, the wheel and the lock as they were. Missing
// handles are told to the player; a turn still running or a solved, locked puzzle is passed over
// silently.
void ValveController::Turn(bool right) {
    if (!isInstalled) {
        Tell("Vana kolu eksik.", InfoImportance::Important, 1.2f);
        return;
    }
    if (lockButtonsWhileTurning && Time::time() < _turnUnlockAt) return;
    if (ValvePuzzleManager* m = manager.Get()) {
        if (m->lockWhenSolved && m->IsSolved) return;
        // A valve with its own handle is refused here too while another valve of the puzzle lacks
        // one.
        if (m->requireAllInstalledBeforeTurning && !m->AllInstalled()) {
            Tell(m->needAllInstalledMsg.empty() ? std::string("Önce tüm vana kollarını tak.")
                                                : m->needAllInstalledMsg,
                 InfoImportance::Important, 1.3f);
            return;
        }
    }
    // A reference, so the log at the end shows the count after the manager's cap: in an unsolved
    // puzzle with clampToTarget on and a right target of 2, a third right turn logs x2.
    int32_t& count = right ? RightCount : LeftCount;
    ++count;

    const std::string& trigger = right ? turnRightTrigger : turnLeftTrigger;
    // The rotation serves only a valve with no animator. An animator without the named trigger
    // moves nothing here, but the turn still counts.
    if (Animator* anim = handleAnimator.Get()) {
        if (!trigger.empty() && anim->HasParameter(trigger, AnimatorParameterType::Trigger)) {
            anim->ResetTrigger(trigger);
            anim->SetTrigger(trigger);
        }
    } else if (Transform* root = rotateRoot.Get()) {
        // Right is the negative angle: at 30 degrees a step, three right turns add up to -90. The
        // step is multiplied on the left, so it turns about the parent's axis, whatever the
        // wheel's present rotation.
        const float degrees = static_cast<float>(right ? -stepAngle : stepAngle);
        const Vec3 axis = rotateLocalY ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
        root->SetLocalRotation(math::AngleAxis(degrees, axis) * root->localRotation());
    }
    const AssetRef<AudioClip>& clip = right ? sfxRight : sfxLeft;
    if (clip) AudioSource::PlayClipAtPoint(clip, transform().position(), 1.0f);
    // With 3 seconds set and a turn at time 10, turns are refused until the clock reaches 13. A
    // negative duration counts as 0 and so locks nothing.
    if (lockButtonsWhileTurning) _turnUnlockAt = Time::time() + std::max(0.0f, turnAnimSeconds);
    // The report follows the count, since the manager compares the new value with the target.
    if (ValvePuzzleManager* m = manager.Get()) m->OnValveChanged(this);
    if (debugLogs)
        Log::Info(Format(right ? "[Valve] {0} RIGHT x{1}" : "[Valve] {0} LEFT  x{1}", valveIndex, count));
}

ValveController* ValveController::FindOnTarget(const GameObject& target) {
    // A proxy with no valve set does not end the search; a valve above the target can still be
    // found.
    if (const ValveHitProxy* proxy = target.GetComponentInParent<ValveHitProxy>(); proxy && proxy->valve)
        return proxy->valve.Get();
    return target.GetComponentInParent<ValveController>();
}

ValveController* ValveController::FindForAim(const GameObject& target, const Vec3& hitPoint) {
    if (ValveController* valve = FindOnTarget(target)) return valve;
    ValveController* best = nullptr;
    float bestDistance = 0;
    // Kept between calls: the aim asks every frame.
    static std::vector<Collider*> nearby;
    Physics::OverlapSphere(hitPoint, 0.6f, nearby, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
    for (Collider* c : nearby) {
        ValveController* valve = c->GetComponentInParent<ValveController>();
        if (!valve) continue;
        // Measured to the valve's own position, not to the collider found, so a valve with several
        // colliders gains nothing from them. Squares keep the order of distances: 0.3 m gives 0.09
        // and 0.5 m gives 0.25.
        const float d = math::SqrMagnitude(valve->transform().position() - hitPoint);
        // The first valve is taken whatever its distance, as bestDistance holds no real value
        // until then. On a tie the earlier one stays.
        if (!best || d < bestDistance) {
            best = valve;
            bestDistance = d;
        }
    }
    return best;
}
