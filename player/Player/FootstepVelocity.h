// FootstepVelocity: the player's body velocity as its feet see it. The body walks by teleporting its
// simulated pose each fixed step (FPSCharacterController moves a dynamic rigid body by position), so
// the rigid body's own velocity holds gravity and contact pushes but not the walk. This measures the
// pose's horizontal displacement over each fixed step and keeps the body's own vertical velocity,
// which gravity integrates. Sample it once per fixed step; read it any time. Metres per second.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

class FootstepVelocity {
public:
    // One fixed step of `dt` seconds later than the last sample. A warp of the body since then
    // measures nothing, as after Reset.
    void Sample(const engine::Rigidbody& body, float dt);
    // Forgets the last pose, so the next sample measures nothing (after a teleport or a pause).
    void Reset();

    // Horizontal from the displacement of the last fixed step, vertical from the body.
    const engine::Vec3& velocity() const { return velocity_; }
    float horizontalSpeed() const;

private:
    engine::Vec3 lastPosition_{0.0f};
    engine::Vec3 velocity_{0.0f};
    uint32_t lastWarp_ = 0;
    bool hasLast_ = false;
};
