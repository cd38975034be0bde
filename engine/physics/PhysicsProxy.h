// PhysicsProxy: one Bullet collision object and the components it stands for (engine/physics
// internals; includes Bullet). The physics world owns every proxy; components name theirs by slot.
// The raw component pointers here are cleared before those components go away (OnDisable).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/ShapeFactory.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct PhysicsProxy {
    enum class Kind : uint8_t {
        Static,     // one collider without a body of its own: level geometry, triggers
        Body,       // a Rigidbody and the solid colliders that move with it
        Character,  // a CharacterController's capsule, moved by Move()
    };

    // Read for every proxy in every step (transform sync): kept together at the front.
    const Transform* transform = nullptr;  // whose pose this object follows or writes
    const GameObject* gameObject = nullptr;
    uint64_t syncedStamp = 0;
    int layer = 0;
    uint32_t layerBits = 1;  // the layers of its colliders (compound children keep their own)
    // GameObject::LayerChangeCount() when `layer` and `layerBits` were last checked; no layer
    // anywhere changed while it still matches.
    uint64_t layerCheckedAt = ~0ull;
    // The rotation the object was last placed with (PlaceProxy), and its broadphase bounds about
    // its origin at that rotation, so a move that only translates keeps the basis and shifts the
    // bounds.
    Quat placedRotation{1, 0, 0, 0};
    bool placed = false;
    bool boundsKnown = false;
    btVector3 boundsLow{0, 0, 0}, boundsHigh{0, 0, 0};
    Kind kind = Kind::Static;
    bool trigger = false;  // no contact response
    bool moving = false;   // moves with a body or is a character: enough for trigger events
    bool dynamic = false;  // a non-kinematic body
    bool inWorld = false;
    int32_t slot = -1;
    uint64_t ownerId = 0;                       // pairs with the same owner never collide
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Kind::Body
    btRigidBody* rigid = nullptr;               // `object` as a body, Kind::Body only

    ShapeSet shape;
    // By compound child index; a single entry when the shape is not a compound.
    std::vector<Collider*> colliders;
    // The body of Kind::Body, or the body a trigger collider moves with.
    Rigidbody* body = nullptr;
    CharacterController* character = nullptr;
    // Bullet pose = Transform pose * offset (the single collider's centre).
    Vec3 offset{0.0f};
    Vec3 scale{1.0f};  // the lossy scale the shapes were built for

    // Kind::Body: the simulated pose after the last two steps (interpolation) and the velocity
    // before the current step (relative velocities of new contacts).
    Vec3 previousPosition{0.0f}, currentPosition{0.0f};
    Quat previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
    Vec3 velocityBefore{0.0f};
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0.0f};
    Quat moveRotation{1, 0, 0, 0};

    Collider* ColliderAt(int childIndex) const {
        if (colliders.size() == 1) return colliders[0];
        if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
        return colliders[static_cast<size_t>(childIndex)];
    }
    static PhysicsProxy* Of(const btCollisionObject* object) {
        return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
    }
};

}  // namespace engine
