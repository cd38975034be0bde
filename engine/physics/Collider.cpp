/*
 * Ties a collider's time in the simulation to its enabled state: enabling adds it to the current
 * PhysicsWorld, disabling or destroying it takes it out. Edits that affect the shape go through
 * ShapeChanged, which does nothing until the collider is registered. The queries at the end bring
 * the world up to date and then read the collider's proxy.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT(Collider) {
    Collider::Reflect(type);
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_);
    type.Field("center", &Collider::center_);
    type.Field("material", &Collider::material_);
}

Collider::~Collider() {
    // Covers destruction while still registered, so that the world is not left with a collider
    // that no longer exists.
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !registered_) return nullptr;
    // Flush comes before the lookup, so the proxy read below reflects whatever the flush changed.
    world->Flush();
    const PhysicsProxy* p = world->ProxyOf(*this);
    return p ? p->body : nullptr;
}

Bounds Collider::bounds() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !registered_) return {};
    world->Prepare();
    const PhysicsProxy* p = world->ProxyOf(*this);
    if (!p || !p->object) return {};
    const btCollisionShape* shape = p->object->getCollisionShape();
    btTransform pose = p->object->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex_ < 0 || childIndex_ >= compound->getNumChildShapes()) return {};
        // The object's pose places the whole compound; multiplying the child's transform on the
        // right takes child space to object space and then to world space. The index is checked
        // first because Bullet does not report a bad one.
        pose = pose * compound->getChildTransform(childIndex_);
        shape = compound->getChildShape(childIndex_);
    }
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

}  // namespace engine
