/*
 * Toggle starts one of two coroutines, CoEnterHide or CoExitHide, and flow_ holds its handle so
 * that a new press is refused until it ends. Both flows open the door, move the player, turn the
 * view and close the door, waiting between steps. They change isHidden_ and raise their events
 * only after the second door step. currentSpot_ keeps the spot from the start of entering to the
 * end of leaving, while nearbySpot_ is just the candidate for the next entry. Spots are held as
 * Ref and looked up again after waits, since one may be gone by then.
 */
#include "player/Hiding/PlayerHideController_Mobile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Hiding/HideLook.h"
#include "world/HideSpot/HideSpot.h"

using namespace engine;

engine::Event<> PlayerHideController_Mobile::OnPlayerHidden;
engine::Event<> PlayerHideController_Mobile::OnPlayerRevealed;

ENGINE_COMPONENT(PlayerHideController_Mobile) {
    type.Field("characterController", &PlayerHideController_Mobile::characterController);
    type.Field("rb", &PlayerHideController_Mobile::rb);
    type.Field("playerCollider", &PlayerHideController_Mobile::playerCollider);
    type.Field("movementScripts", &PlayerHideController_Mobile::movementScripts);
    type.Field("hideWhenHidden", &PlayerHideController_Mobile::hideWhenHidden);
    type.Field("playerCamera", &PlayerHideController_Mobile::playerCamera);
    type.Field("doorAnimTimeFallback", &PlayerHideController_Mobile::doorAnimTimeFallback);
    type.Field("alignLookToInsidePoint", &PlayerHideController_Mobile::alignLookToInsidePoint);
    type.Field("alignLookOnExitToEntryPoint", &PlayerHideController_Mobile::alignLookOnExitToEntryPoint);
    type.Field("lookAlignTime", &PlayerHideController_Mobile::lookAlignTime);
    type.Field("alignYaw", &PlayerHideController_Mobile::alignYaw);
    type.Field("alignPitch", &PlayerHideController_Mobile::alignPitch);
    type.Field("OnBecameHidden", &PlayerHideController_Mobile::OnBecameHidden);
    type.Field("OnBecameVisible", &PlayerHideController_Mobile::OnBecameVisible);
    type.Operation("Toggle", &PlayerHideController_Mobile::Toggle);
    type.Operation("ToggleFromUI", &PlayerHideController_Mobile::ToggleFromUI);
}

void PlayerHideController_Mobile::Toggle() {
    // One flow at a time: a second leave while leaving would run the reveal twice and free a spot
    // that is already gone.
    if (IsFlowRunning()) return;
    if (isHidden_) {
        if (!currentSpot_) return;
        flow_ = StartTask(CoExitHide(currentSpot_));
        return;
    }
    // The flow gets its own Ref, so a change of nearbySpot_ during the waits does not redirect it.
    HideSpot* spot = nearbySpot_.Get();
    if (!spot || spot->IsOccupied()) return;
    flow_ = StartTask(CoEnterHide(Ref<HideSpot>(spot)));
}

void PlayerHideController_Mobile::SetNearbySpot(HideSpot* spot) {
    nearbySpot_ = spot;
}

// With overlapping triggers the order matters: after entering A and then B, the late exit from A
// finds B stored and leaves it alone.
void PlayerHideController_Mobile::SetNearbySpot(HideSpot* spot, bool insideTrigger) {
    if (insideTrigger)
        nearbySpot_ = spot;
    else if (nearbySpot_.Get() == spot)
        nearbySpot_.Reset();
}

void PlayerHideController_Mobile::SetNearbySpotFromRay(HideSpot* spot) {
    nearbySpot_ = spot;
}

bool PlayerHideController_Mobile::IsFlowRunning() const {
    return IsTaskRunning(flow_);
}

HideSpot* PlayerHideController_Mobile::NearbySpot() const {
    return nearbySpot_.Get();
}

HideSpot* PlayerHideController_Mobile::CurrentSpot() const {
    return currentSpot_.Get();
}

Task PlayerHideController_Mobile::CoEnterHide(Ref<HideSpot> spot) {
    currentSpot_ = spot;
    // Claimed before the first wait, so the spot already counts as occupied while its door opens.
    if (HideSpot* s = spot.Get()) s->SetOccupied(true);
    co_await CoPlayDoor(spot, true);
    SetPhysicsEnabled(false);
    Ref<Transform> inside = spot ? spot->insidePoint : Ref<Transform>();
    SnapToPoint(inside.Get());
    SetMovementEnabled(false);
    if (alignLookToInsidePoint && inside && playerCamera)
        co_await CoSmoothAlignLook(inside, lookAlignTime);
    else
        AlignLookInstantIfRequested(inside.Get());
    SetHiddenObjectsActive(false);
    co_await CoPlayDoor(spot, false);
    // Set ahead of the events, so a listener that reads IsHidden gets true.
    isHidden_ = true;
    OnBecameHidden.Invoke();
    OnPlayerHidden.Raise();
    if (HideSpot* s = spot.Get()) s->OnEnterHidden.Invoke();
}

Task PlayerHideController_Mobile::CoExitHide(Ref<HideSpot> spot) {
    co_await CoPlayDoor(spot, true);
    Ref<Transform> entry = spot ? spot->entryPoint : Ref<Transform>();
    SnapToPoint(entry.Get());
    if (alignLookOnExitToEntryPoint && entry && playerCamera)
        co_await CoSmoothAlignLook(entry, lookAlignTime);
    else
        AlignLookInstantIfRequested(entry.Get());
    // Movement returns before the door closes, so the player can already walk while IsHidden still
    // reports true.
    SetMovementEnabled(true);
    SetHiddenObjectsActive(true);
    // Has to follow SnapToPoint, which switches the character controller off; this call is what
    // turns it on again.
    SetPhysicsEnabled(true);
    co_await CoPlayDoor(spot, false);
    isHidden_ = false;
    OnBecameVisible.Invoke();
    OnPlayerRevealed.Raise();
    if (HideSpot* s = spot.Get()) s->OnExitHidden.Invoke();
    // The spot is freed last, after the listeners have run, and stays occupied for the whole exit.
    if (HideSpot* s = currentSpot_.Get()) s->SetOccupied(false);
    currentSpot_.Reset();
}

// Without a spot or a door animator the step still takes one frame. With the default fallback of
// 0.8, a doorAnimTime of 0 waits 0.8 seconds and one of 1.2 waits 1.2.
Task PlayerHideController_Mobile::CoPlayDoor(Ref<HideSpot> spot, bool open) {
    HideSpot* s = spot.Get();
    if (!s || !s->doorAnimator) {
        co_await NextFrame();
        co_return;
    }
    s->FireDoorTrigger(open);
    const float wait = s->doorAnimTime > 0.0f ? s->doorAnimTime : doorAnimTimeFallback;
    co_await WaitSeconds(wait);
}

void PlayerHideController_Mobile::SetPhysicsEnabled(bool enabled) {
    if (CharacterController* cc = characterController.Get()) cc->SetEnabled(enabled);
    if (Rigidbody* body = rb.Get()) {
        if (!enabled) {
            // Clears the motion the player had when the door opened, so none of it is carried into
            // hiding.
            body->SetVelocity(Vec3(0.0f));
            body->SetAngularVelocity(Vec3(0.0f));
        }
        body->SetIsKinematic(!enabled);
    }
    // The collider is switched on whichever way the call goes; passing false does not turn it off.
    if (Collider* c = playerCollider.Get()) c->SetEnabled(true);
}

// Moves position only; facing is left to the look methods. A null point returns before the
// controller is touched, so the player stays in place.
void PlayerHideController_Mobile::SnapToPoint(Transform* t) {
    if (!t) return;
    if (CharacterController* cc = characterController.Get()) cc->SetEnabled(false);
    const Vec3 target = t->position();
    if (Rigidbody* body = rb.Get()) {
        body->SetPosition(target);
        transform().SetPosition(target);
    } else {
        transform().SetPosition(target);
    }
}

// Disabling records each script's state and enabling restores it, so a script that was already off
// before hiding stays off afterwards. Calls must come in pairs: a second disable in a row would
// record the scripts as off.
void PlayerHideController_Mobile::SetMovementEnabled(bool enabled) {
    if (!enabled) {
        preHideEnabled_.clear();
        for (const Ref<Behaviour>& ref : movementScripts) {
            Behaviour* script = ref.Get();
            if (!script) continue;
            const bool wasOn = script->enabled();
            preHideEnabled_[script] = {ref, wasOn};
            if (wasOn) script->SetEnabled(false);
        }
        return;
    }
    for (const auto& [key, entry] : preHideEnabled_) {
        (void)key;
        if (Behaviour* script = entry.first.Get()) script->SetEnabled(entry.second);
    }
    preHideEnabled_.clear();
}

void PlayerHideController_Mobile::SetBodyYaw(float yaw) {
    hidelook::SetBodyYaw(transform(), yaw);
    // Copies the new rotation to the rigidbody so that body and transform agree.
    if (Rigidbody* body = rb.Get()) body->SetRotation(transform().rotation());
}

// Yaw turns the player's body while pitch goes to the camera transform alone, each under its own
// flag. A missing point or camera leaves both unchanged.
void PlayerHideController_Mobile::AlignLookInstantIfRequested(Transform* ref) {
    Transform* cam = playerCamera.Get();
    if (!ref || !cam) return;
    if (alignYaw) SetBodyYaw(hidelook::WorldYaw(*ref));
    if (alignPitch) hidelook::SetCameraPitch(*cam, hidelook::WorldPitch(*ref));
}

Task PlayerHideController_Mobile::CoSmoothAlignLook(Ref<Transform> ref, float duration) {
    if (!ref || !playerCamera || duration <= 0.0f) {
        AlignLookInstantIfRequested(ref.Get());
        co_return;
    }
    const float startYaw = transform().eulerAngles().y;
    const float startPitch = playerCamera->localEulerAngles().x;
    // Turns are stored as offsets from the start angle, so the blend may run past a full circle:
    // from 350 with a turn of 20, halfway gives 360.
    const float yawTurn = hidelook::ShortestTurn(startYaw, hidelook::WorldYaw(*ref));
    const float pitchTurn = hidelook::ShortestTurn(startPitch, hidelook::WorldPitch(*ref));
    float elapsed = 0.0f;
    while (true) {
        if (elapsed >= duration) {
            // The last step reads the point afresh, so the view ends on its current facing even if
            // it moved during the turn.
            AlignLookInstantIfRequested(ref.Get());
            co_return;
        }
        elapsed += Time::deltaTime();
        // With a duration of 0.25 and frames of 0.1 seconds, f runs 0.4, 0.8 and then 1, clamped
        // from 1.2; the next pass finishes.
        const float f = math::Clamp01(elapsed / duration);
        if (alignYaw) SetBodyYaw(startYaw + yawTurn * f);
        if (alignPitch) {
            if (Transform* cam = playerCamera.Get())
                hidelook::SetCameraPitch(*cam, startPitch + pitchTurn * f);
        }
        co_await NextFrame();
    }
}

// No earlier state is kept, unlike for the movement scripts: leaving activates every listed object
// that still exists.
void PlayerHideController_Mobile::SetHiddenObjectsActive(bool active) {
    for (const Ref<GameObject>& ref : hideWhenHidden) {
        if (GameObject* go = ref.Get()) go->SetActive(active);
    }
}
