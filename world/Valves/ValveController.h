// ValveController: one valve of the valve puzzle. The hub's two valve buttons turn it one step
// right or left; a valve that starts without its handle takes the handle the player carries
// (PlayerGearCarrier) first. Each turn is counted and reported to the puzzle (ValvePuzzleManager).
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}
class ValvePuzzleManager;

class ValveController : public engine::Behaviour {
public:
    engine::Ref<ValvePuzzleManager> manager;       // set by the puzzle at creation
    int32_t valveIndex = 0;                        // the valve's place in the puzzle's list
    bool isInstalled = true;                       // false: starts without its handle
    engine::Ref<engine::GameObject> handleVisual;  // shown exactly while installed
    bool destroyCarriedOnAttach = true;
    engine::Ref<engine::Transform> rotateRoot;     // handleVisual's transform when unset
    int32_t stepAngle = 30;                        // degrees per turn
    bool rotateLocalY = true;                      // about the parent's up axis; false: its forward axis
    engine::Ref<engine::Animator> handleAnimator;  // when set, turns fire triggers instead of rotating
    std::string turnRightTrigger = "TurnRight", turnLeftTrigger = "TurnLeft";
    engine::AssetRef<engine::AudioClip> sfxRight, sfxLeft;  // at the valve on each turn
    float turnAnimSeconds = 3;                              // game-time lock after each turn
    bool lockButtonsWhileTurning = true;
    bool debugLogs = false;

    // State.
    double _turnUnlockAt = 0;  // game time at which the lock ends
    int32_t RightCount = 0, LeftCount = 0;

    void Awake() override;

    void RotateRight() { Turn(true); }
    void RotateLeft() { Turn(false); }
    // Fits the handle in the player's hand; true when the valve has its handle afterwards.
    bool TryAttachHandleFromCarrier();
    bool IsTurning() const;
    void ResetCounts();
    // The valve a look at `target` means: the valve of a ValveHitProxy above it, else a valve above
    // it, else the valve nearest `hitPoint` among the colliders within 0.6 m of it; null for none.
    static ValveController* FindForAim(const engine::GameObject& target, const engine::Vec3& hitPoint);
    // The first two of those searches only.
    static ValveController* FindOnTarget(const engine::GameObject& target);
    void CapCounts(int rightMax, int leftMax);

private:
    void Turn(bool right);
};
