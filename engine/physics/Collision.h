// Collision: what OnCollisionEnter receives, seen from the object it is delivered to. "This" is the
// receiving object; `collider` is the collider it touched.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};      // world position, metres
    Vec3 normal{0.0f};     // unit, pointing from the other collider towards this one
    float separation = 0;  // metres; negative while the two penetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid only during the callback; keep Ref<T> handles, not these pointers.
struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    Rigidbody* rigidbody = nullptr;    // the other collider's rigidbody, null for static geometry
    Transform* transform = nullptr;    // the other collider's transform
    GameObject* gameObject = nullptr;  // the other collider's object
    std::vector<ContactPoint> contacts;
    // Velocity of the other object relative to this one just before the step that made the
    // contact (other minus this), metres per second.
    Vec3 relativeVelocity{0.0f};
    // Impulse the solver applied to this object in that step, newton-seconds.
    Vec3 impulse{0.0f};

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
