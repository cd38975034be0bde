/*
 * Connects a hiding place to its door animation and to the players who come near. Trigger entry
 * and exit tell the PlayerHideController whether this spot is in reach and switch the prompt,
 * while FireDoorTrigger and PlayDoor offer the door motion without and with a wait.
 */
#include "world/HideSpot/HideSpot.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "player/Hiding/PlayerHideController.h"

using namespace engine;

ENGINE_COMPONENT(HideSpot) {
    type.Field("entryPoint", &HideSpot::entryPoint);
    type.Field("insidePoint", &HideSpot::insidePoint);
    type.Field("doorAnimator", &HideSpot::doorAnimator);
    type.Field("openTrigger", &HideSpot::openTrigger);
    type.Field("closeTrigger", &HideSpot::closeTrigger);
    type.Field("doorAnimTime", &HideSpot::doorAnimTime);
    type.Field("promptRoot", &HideSpot::promptRoot);
    type.Field("OnEnterHidden", &HideSpot::OnEnterHidden);
    type.Field("OnExitHidden", &HideSpot::OnExitHidden);
    type.Operation("SetOccupied", &HideSpot::SetOccupied);
}

void HideSpot::FireDoorTrigger(bool open) {
    Animator* anim = doorAnimator.Get();
    if (!anim) return;
    const std::string& trigger = open ? openTrigger : closeTrigger;
    PlayTriggerOrState(anim, trigger, trigger, 0.05f, MissingStateFallback::Nothing);
}

Task HideSpot::PlayDoor(bool open) {
    if (!doorAnimator) co_return;
    FireDoorTrigger(open);
    // The wait is a fixed time and does not watch the animator, so doorAnimTime has to fit the
    // length of the door's motion.
    co_await WaitSeconds(doorAnimTime);
}

void HideSpot::OnTriggerEnter(Collider& other) {
    // The search runs upwards from the collider's object, so a collider on a child of the player
    // is recognised too.
    if (auto* player = other.gameObject().GetComponentInParent<PlayerHideController>())
        player->SetNearbySpot(this, true);
    if (GameObject* prompt = promptRoot.Get()) prompt->SetActive(true);
}

void HideSpot::OnTriggerExit(Collider& other) {
    if (auto* player = other.gameObject().GetComponentInParent<PlayerHideController>())
        player->SetNearbySpot(this, false);
    if (GameObject* prompt = promptRoot.Get()) prompt->SetActive(false);
}
