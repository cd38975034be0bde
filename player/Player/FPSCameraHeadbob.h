// FPSCameraHeadbob: sways the camera while the body walks and lets it breathe while standing, by
// moving its local position around the rest position it had at scene start. Settles back to rest
// while the body is in the air. Amplitudes are metres, phase speeds radians per second, all on
// game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class FPSCharacterController;
namespace engine {
class Rigidbody;
}

class FPSCameraHeadbob : public engine::Behaviour {
public:
    engine::Ref<FPSCharacterController> controller;  // own object or nearest parent when not set
    engine::Ref<engine::Rigidbody> rb;               // the controller's body when not set
    float walkBobSpeed = 8.0f;
    float walkBobAmountY = 0.05f;
    float walkBobAmountX = 0.03f;
    float idleBreathSpeed = 1.5f;
    float idleBreathAmount = 0.01f;
    float crouchMultiplier = 0.5f;
    // A pushed stick (or held movement key) counts as movement; the body's own velocity stays near
    // zero because it is moved by position.
    bool useJoystickFallback = true;
    float moveThreshold = 0.08f;

    engine::Vec3 startPos{0.0f};
    float walkTimer = 0.0f;
    float idleTimer = 0.0f;

    void Start() override;
    void Update() override;

    // The walking measure in [0, 1]: the body's horizontal speed (m/s) or the stick's deflection.
    float MovementMeasure() const;

private:
    void MoveTowards(const engine::Vec3& target, float fraction);
};
