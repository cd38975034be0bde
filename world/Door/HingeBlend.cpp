/*
 * Eases a hinge's local rotation toward target angles, one blended step per call.
 */
#include "world/Door/HingeBlend.h"

#include <algorithm>

#include "engine/core/Transform.h"

using namespace engine;

void BlendHinge(Transform& hinge, const Vec3& targetDegrees, float dt, float speed) {
    const float t = std::min(1.0f, std::max(0.0f, dt * speed));
    const Quat from = hinge.localRotation();
    Quat to = math::Euler(targetDegrees);
    if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
    // A linear mix of unit quaternions can be shorter than unit length, hence normalize.
    hinge.SetLocalRotation(glm::normalize(from * (1.0f - t) + to * t));
}
