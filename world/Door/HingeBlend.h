// HingeBlend: one frame of a door hinge easing toward its target angles.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

// Moves `hinge`'s local rotation toward the local Euler angles `targetDegrees` by the normalised
// linear blend with factor min(1, dt * speed): an exponential ease that never overshoots.
void BlendHinge(engine::Transform& hinge, const engine::Vec3& targetDegrees, float dt, float speed);
