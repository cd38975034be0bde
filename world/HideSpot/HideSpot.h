// HideSpot: a closet (or the like) the player can hide in. It holds what the hide controllers need:
// where the player lines up to get in and is put when getting out (entryPoint), where the hidden
// player stands and looks (insidePoint), the door's animator with its two triggers, and whether a
// player is inside. Its trigger volume tells the keyboard hide controller that a spot is near and
// shows an optional prompt. The spot never moves the player itself.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class HideSpot : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> entryPoint;   // position and facing outside the door
    engine::Ref<engine::Transform> insidePoint;  // position inside; its forward is where the view looks
    engine::Ref<engine::Animator> doorAnimator;  // optional closet door
    std::string openTrigger = "Open";
    std::string closeTrigger = "Close";
    float doorAnimTime = 0.8f;                   // seconds of game time a door motion is waited for
    engine::Ref<engine::GameObject> promptRoot;  // shown while anything is inside the trigger
    engine::EventList<> OnEnterHidden;           // raised by a hide controller once the player is in
    engine::EventList<> OnExitHidden;            // raised by a hide controller once the player is out
    bool _occupied = false;                      // run-time: a player is inside

    bool IsOccupied() const { return _occupied; }
    void SetOccupied(bool value) { _occupied = value; }

    // Fires the open (or close) trigger and waits doorAnimTime seconds of game time; ends at once
    // without a door animator.
    engine::Task PlayDoor(bool open);
    // Fires the open or close trigger only (no wait).
    void FireDoorTrigger(bool open);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
