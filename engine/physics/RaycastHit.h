// RaycastHit: one result of a ray or shape cast (engine/physics/Physics.h).
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Valid for the frame it was returned in; keep Ref<T> handles to hold on to what was hit.
struct RaycastHit {
    Vec3 point{0.0f};    // world position of the hit, metres
    Vec3 normal{0.0f};   // unit surface normal at the hit, facing the caster
    float distance = 0;  // metres travelled along the direction before the hit
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's rigidbody, null for static geometry
    Transform* transform = nullptr;  // the rigidbody's transform when there is one, else the collider's
};

}  // namespace engine
