/*
 * Moves the player into a hide spot and back out with two tasks. Update turns the key into Toggle,
 * which starts the fitting task and does nothing while one still runs. currentSpot_ keeps the spot
 * in use from entering until the end of leaving, independent of nearbySpot_, which callers set as
 * the player comes and goes. isHidden_ changes only after the door has closed, just before the
 * events go out.
 */
#include "player/Hiding/PlayerHideController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "player/Hiding/HideLook.h"
#include "world/HideSpot/HideSpot.h"

using namespace engine;

engine::Event<> PlayerHideController::OnPlayerHidden;
engine::Event<> PlayerHideController::OnPlayerRevealed;

ENGINE_COMPONENT(PlayerHideController) {
    type.Field("interactKey", &PlayerHideController::interactKey);
    type.Field("interactHoldTime", &PlayerHideController::interactHoldTime);
    type.Field("characterController", &PlayerHideController::characterController);
    type.Field("disableWhileHidden", &PlayerHideController::disableWhileHidden);
    type.Field("playerCamera", &PlayerHideController::playerCamera);
    type.Field("footstepSource", &PlayerHideController::footstepSource);
    type.Field("breathingSource", &PlayerHideController::breathingSource);
    type.Field("OnBecameHidden", &PlayerHideController::OnBecameHidden);
    type.Field("OnBecameVisible", &PlayerHideController::OnBecameVisible);
    type.Operation("Toggle", &PlayerHideController::Toggle);
    type.Operation("ToggleFromUI", &PlayerHideController::ToggleFromUI);
}

void PlayerHideController::Update() {
    // currentSpot_ counts too, so the key still works for leaving when nearbySpot_ has been
    // cleared.
    if (!nearbySpot_ && !currentSpot_) return;
    if (interactHoldTime <= 0.0f) {
        if (Input::GetKeyDown(interactKey)) Toggle();
        return;
    }
    if (!Input::GetKey(interactKey)) {
        holdTimer_ = 0.0f;
        return;
    }
    holdTimer_ += Time::deltaTime();
    if (holdTimer_ >= interactHoldTime) {
        // Without this reset a key kept down would call Toggle on every frame past the limit; now
        // the next call needs another full hold time.
        holdTimer_ = 0.0f;
        Toggle();
    }
}

void PlayerHideController::Toggle() {
    if (IsFlowRunning()) return;
    if (isHidden_) {
        if (!currentSpot_) return;
        flow_ = StartTask(CoExitHide(currentSpot_));
        return;
    }
    HideSpot* spot = nearbySpot_.Get();
    if (!spot || spot->IsOccupied()) return;
    flow_ = StartTask(CoEnterHide(Ref<HideSpot>(spot)));
}

void PlayerHideController::SetNearbySpot(HideSpot* spot) {
    nearbySpot_ = spot;
}

void PlayerHideController::SetNearbySpot(HideSpot* spot, bool insideTrigger) {
    // Leaving clears the reference only if it still names that spot. When the player enters B
    // before leaving A, the late exit from A must not wipe out B.
    if (insideTrigger)
        nearbySpot_ = spot;
    else if (nearbySpot_.Get() == spot)
        nearbySpot_.Reset();
}

bool PlayerHideController::IsFlowRunning() const {
    return IsTaskRunning(flow_);
}

HideSpot* PlayerHideController::NearbySpot() const {
    return nearbySpot_.Get();
}

HideSpot* PlayerHideController::CurrentSpot() const {
    return currentSpot_.Get();
}

Task PlayerHideController::CoEnterHide(Ref<HideSpot> spot) {
    currentSpot_ = spot;
    // Claimed before the first wait, so the spot already reads as occupied while its door opens.
    if (HideSpot* s = spot.Get()) s->SetOccupied(true);
    if (HideSpot* s = spot.Get()) co_await s->PlayDoor(true);
    // The controller is off while the body is moved. AlignToPoint switches it on again at its end,
    // so SetControlsEnabled(false) has to come after it.
    if (CharacterController* cc = characterController.Get()) cc->SetEnabled(false);
    AlignToPoint(spot ? spot->insidePoint.Get() : nullptr);
    SetControlsEnabled(false);
    // The spot is fetched anew after a wait, as it may have gone meanwhile; the remaining steps
    // then run without it.
    if (HideSpot* s = spot.Get()) co_await s->PlayDoor(false);
    isHidden_ = true;
    OnBecameHidden.Invoke();
    OnPlayerHidden.Raise();
    if (HideSpot* s = spot.Get()) s->OnEnterHidden.Invoke();
}

Task PlayerHideController::CoExitHide(Ref<HideSpot> spot) {
    if (HideSpot* s = spot.Get()) co_await s->PlayDoor(true);
    AlignToPoint(spot ? spot->entryPoint.Get() : nullptr);
    // Also turns the controller back on when there is no entry point, where AlignToPoint returns
    // early.
    SetControlsEnabled(true);
    if (HideSpot* s = spot.Get()) co_await s->PlayDoor(false);
    isHidden_ = false;
    OnBecameVisible.Invoke();
    OnPlayerRevealed.Raise();
    if (HideSpot* s = spot.Get()) s->OnExitHidden.Invoke();
    // The spot is released last, after the listeners have run, so they still find it occupied and
    // as the current spot.
    if (HideSpot* s = currentSpot_.Get()) s->SetOccupied(false);
    currentSpot_.Reset();
}

void PlayerHideController::AlignToPoint(Transform* t) {
    if (!t) return;
    transform().SetPosition(t->position());
    const float yaw = hidelook::WorldYaw(*t);
    hidelook::SetBodyYaw(transform(), yaw);
    if (Transform* cam = playerCamera.Get()) {
        // The camera takes the body's rotation, which is yaw only, so the view starts level
        // whatever pitch the point or the player had.
        cachedCamRot_ = transform().rotation();
        cam->SetRotation(cachedCamRot_);
    }
    if (CharacterController* cc = characterController.Get()) cc->SetEnabled(true);
}

void PlayerHideController::SetControlsEnabled(bool enabled) {
    if (CharacterController* cc = characterController.Get()) cc->SetEnabled(enabled);
    for (const Ref<Behaviour>& ref : disableWhileHidden) {
        if (Behaviour* b = ref.Get()) b->SetEnabled(enabled);
    }
    if (AudioSource* steps = footstepSource.Get()) steps->mute = !enabled;
    // Breathing stays audible while hidden, at 0.3 of full volume, whereas footsteps are muted.
    if (AudioSource* breath = breathingSource.Get()) breath->volume = enabled ? 1.0f : 0.3f;
}
