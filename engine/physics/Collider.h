// Collider: the base of every physics shape on an object (box, sphere, capsule, static mesh, and the
// character controller's capsule). A collider under a Rigidbody (on its object or a child) moves with
// that body; any other collider is static geometry that follows its Transform when it moves.
// Triggers take part in no contact response and report OnTriggerEnter/Stay/Exit instead; trigger
// events need a Rigidbody or a CharacterController on at least one of the two objects.
//
//   auto* box = go->AddComponent<BoxCollider>();
//   box->SetSize({2, 1, 2});
//   box->SetMaterial("Wood");      // footsteps pick their sounds by this name
//
// Sizes are in the object's local space and scale with its Transform.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
template <class T>
class TypeBuilder;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Local offset of the shape from the object's origin, metres.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);
    // Physics material name ("Concrete", "Wood", "Metal", ...); footstep and impact sounds read it.
    const std::string& material() const { return material_; }
    void SetMaterial(std::string material) { material_ = std::move(material); }

    // The Rigidbody this collider moves with (its own object's or the nearest parent's), or null.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as the simulation last placed it; empty when not simulated.
    Bounds bounds() const;
    // The shape before the object's scale is applied.
    virtual ColliderGeometry Geometry() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& type);

protected:
    Collider() = default;
    // Subclasses call this when their shape changed, so the simulation rebuilds it.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    std::string material_;
    // Kept by the physics world while this collider is simulated.
    int32_t proxySlot_ = -1;
    int32_t childIndex_ = -1;
    bool registered_ = false;
};

}  // namespace engine
