// PlayerHideController_Mobile: hiding as the game plays it, driven by the hub's hide buttons. Entering
// a spot is a short scripted flow: the closet door opens, the player is put inside and frozen, the
// view turns to the inside point's facing, the hands and flashlight (hideWhenHidden) disappear, the
// door closes, and only then is the player hidden (OnPlayerHidden). Leaving runs the reverse, and the
// player counts as hidden until the door has closed behind it again (OnPlayerRevealed). The enemy,
// its melee and the look-mode applier listen to the two static events; the enemy's senses read
// IsHidden. Waits and turns run on game time.
//
//   Subscription s = PlayerHideController_Mobile::OnPlayerHidden.Subscribe([] { ... });
#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/Task.h"
#include "player/Interaction/HideControl.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class PlayerHideController_Mobile : public engine::Behaviour, public HideControl {
public:
    // Raised when hiding, or leaving, has finished.
    static engine::Event<> OnPlayerHidden;
    static engine::Event<> OnPlayerRevealed;

    engine::Ref<engine::CharacterController> characterController;  // optional; off while hidden
    engine::Ref<engine::Rigidbody> rb;                             // kinematic while hidden
    engine::Ref<engine::Collider> playerCollider;                  // switched on at both ends
    std::vector<engine::Ref<engine::Behaviour>> movementScripts;   // off while hidden
    std::vector<engine::Ref<engine::GameObject>> hideWhenHidden;   // deactivated while hidden
    // The transform that carries the view's pitch: the camera, or the holder it sits in.
    engine::Ref<engine::Transform> playerCamera;
    float doorAnimTimeFallback = 0.8f;  // seconds of game time per door step when the spot gives none
    bool alignLookToInsidePoint = true;
    bool alignLookOnExitToEntryPoint = false;
    float lookAlignTime = 0.25f;  // seconds of game time of a smooth turn (0 to 1.5)
    bool alignYaw = true;
    bool alignPitch = true;
    engine::EventList<> OnBecameHidden;
    engine::EventList<> OnBecameVisible;

    Kind HideControlKind() const override { return Kind::Touch; }
    bool IsHidden() const override { return isHidden_; }
    // Leaves the current spot when hidden, else enters the nearby spot when it is free. Refused
    // while an entering or leaving flow is still running.
    void Toggle() override;
    void ToggleFromUI() { Toggle(); }
    void SetNearbySpot(HideSpot* spot) override;
    // Inside a spot's trigger: that spot is near; outside: forgotten when it was the near one.
    void SetNearbySpot(HideSpot* spot, bool insideTrigger);
    void SetNearbySpotFromRay(HideSpot* spot);

    bool IsFlowRunning() const;
    HideSpot* NearbySpot() const;
    HideSpot* CurrentSpot() const;

    engine::Task CoEnterHide(engine::Ref<HideSpot> spot);
    engine::Task CoExitHide(engine::Ref<HideSpot> spot);
    engine::Task CoPlayDoor(engine::Ref<HideSpot> spot, bool open);
    engine::Task CoSmoothAlignLook(engine::Ref<engine::Transform> ref, float duration);

    void SetPhysicsEnabled(bool enabled);
    void SnapToPoint(engine::Transform* t);
    void SetMovementEnabled(bool enabled);
    void AlignLookInstantIfRequested(engine::Transform* ref);

private:
    void SetBodyYaw(float yaw);
    void SetHiddenObjectsActive(bool active);

    bool isHidden_ = false;
    engine::Ref<HideSpot> nearbySpot_;
    engine::Ref<HideSpot> currentSpot_;
    std::map<engine::Component*, std::pair<engine::Ref<engine::Behaviour>, bool>> preHideEnabled_;
    engine::TaskHandle flow_;
};
