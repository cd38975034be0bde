/*
 * Each sample is compared with the pose stored by the one before it, so a speed needs two samples
 * in a row without a warp or Reset between them.
 */
#include "player/Player/FootstepVelocity.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"

using namespace engine;

void FootstepVelocity::Sample(const Rigidbody& body, float dt) {
    const Vec3 position = body.position();
    Vec3 v = body.velocity();
    // A warp (a respawn, a moved Transform) is no walk: the measure starts again from there.
    const bool warped = body.warpCount() != lastWarp_;
    lastWarp_ = body.warpCount();
    if (hasLast_ && !warped && dt > 0.0f) {
        // A move of 0.1 m in a 0.02 s step reads as 5 m/s.
        v.x = (position.x - lastPosition_.x) / dt;
        v.z = (position.z - lastPosition_.z) / dt;
    } else {
        v.x = 0.0f;
        v.z = 0.0f;
    }
    velocity_ = v;
    lastPosition_ = position;
    hasLast_ = true;
}

void FootstepVelocity::Reset() {
    hasLast_ = false;
    velocity_ = Vec3(0.0f);
}

float FootstepVelocity::horizontalSpeed() const {
    return std::sqrt(velocity_.x * velocity_.x + velocity_.z * velocity_.z);
}
