/*
 * Carries a rigidbody's settings, velocities, poses and forces to the Bullet body that simulates
 * it. Accessors and force calls first go through Simulated(), which builds pending changes and
 * takes in a Transform moved from outside, so they act on the current state. When it returns null,
 * velocities are kept in pending fields, poses go to the Transform, and forces are dropped.
 * Setters for settings store their value and report it through Changed(). Pose changes take one of
 * three routes: a warp, an immediate walk of a dynamic body, or a target noted on the proxy for a
 * body that is not dynamic.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

template <>
struct EnumNames<RigidbodyInterpolation> {
    static const std::vector<std::pair<std::string, RigidbodyInterpolation>>& Get() {
        static const std::vector<std::pair<std::string, RigidbodyInterpolation>> names = {
            {"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}};
        return names;
    }
};

ENGINE_COMPONENT(Rigidbody) {
    Rigidbody::Reflect(type);
}

// Binds the fields by member pointer, not through the setters, so the clamps in SetMass and
// SetDrag play no part here.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass_);
    type.Field("isKinematic", &Rigidbody::isKinematic_);
    type.Field("useGravity", &Rigidbody::useGravity_);
    type.Field("drag", &Rigidbody::drag_);
    type.Field("angularDrag", &Rigidbody::angularDrag_);
    type.Field("constraints", &Rigidbody::constraints_);
    type.Field("interpolation", &Rigidbody::interpolation_);
}

namespace {

// The simulated body, built if it was only just added and caught up with a move of its Transform
// by game code (a warp sticks before anything reads or moves the body); null while not simulated.
PhysicsProxy* Simulated(const Rigidbody& body) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return nullptr;
    // The flush has to precede the lookup: a body added a moment ago gets its proxy only when the
    // flush builds it.
    world->Flush();
    PhysicsProxy* p = world->ProxyOf(body);
    if (!p || !p->rigid) return nullptr;
    // Code here that writes the Transform records the resulting stamp in syncedStamp, so a
    // different stamp means somebody else moved it.
    if (p->transform && p->transform->changeStamp() != p->syncedStamp) world->SyncProxy(*p);
    return p;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // The world keeps raw pointers to bodies, so one destroyed while still registered must be
    // taken out first.
    if (registered_) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

void Rigidbody::Changed() {
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // The mass stays above zero because Bullet treats zero mass as static; SetMass(0) stores
    // 0.000001 kg.
    mass_ = std::max(kilograms, 1e-6f);
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would speed the body up, so -0.5 is stored as 0.
    drag_ = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    Changed();
}

Vec3 Rigidbody::velocity() const {
    const PhysicsProxy* p = Simulated(*this);
    return p ? FromBt(p->rigid->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    PhysicsProxy* p = Simulated(*this);
    if (!p) {
        pendingVelocity_ = v;
        return;
    }
    // A simulated body that is not dynamic ignores the call, and the value is not kept for later
    // either.
    if (!p->dynamic) return;
    // The linear factor scales each axis: with a factor of (1, 0, 1), a request for (3, 2, 1)
    // becomes (3, 0, 1). The activation afterwards matters because Bullet does not move a sleeping
    // body.
    p->rigid->setLinearVelocity(ToBt(v) * p->rigid->getLinearFactor());
    p->rigid->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    const PhysicsProxy* p = Simulated(*this);
    return p ? FromBt(p->rigid->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    PhysicsProxy* p = Simulated(*this);
    if (!p) {
        pendingAngularVelocity_ = w;
        return;
    }
    if (!p->dynamic) return;
    p->rigid->setAngularVelocity(ToBt(w) * p->rigid->getAngularFactor());
    p->rigid->activate(true);
}

Vec3 Rigidbody::position() const {
    const PhysicsProxy* p = Simulated(*this);
    if (!p) return transform().position();
    const btTransform& w = p->rigid->getWorldTransform();
    // Bullet's origin is the centre of mass, which lies at position + rotation * offset, so the
    // rotated offset is taken off again. With offset (0, 1, 0), a quarter turn about Z and an
    // origin of (4, 0, 0), the rotated offset is (-1, 0, 0) and the position is (5, 0, 0).
    return FromBt(w.getOrigin()) - FromBt(w.getRotation()) * p->offset;
}

Quat Rigidbody::rotation() const {
    const PhysicsProxy* p = Simulated(*this);
    return p ? FromBt(p->rigid->getWorldTransform().getRotation()) : transform().rotation();
}

namespace {

// Puts the body at a pose at once, with no velocity from the jump, and its Transform with it.
void Teleport(Rigidbody& body, PhysicsProxy& p, const Vec3& position, const Quat& rotation) {
    btTransform pose;
    pose.setRotation(ToBt(rotation));
    pose.setOrigin(ToBt(position + rotation * p.offset));
    // Changes only the pose; the velocity the body already had carries on.
    p.rigid->setCenterOfMassTransform(pose);
    p.rigid->activate(true);
    // Both ends of the interpolation get the new pose, otherwise the body would be drawn sliding
    // across the jump.
    p.previousPosition = p.currentPosition = position;
    p.previousRotation = p.currentRotation = rotation;
    body.transform().SetPositionAndRotation(position, rotation);
    // Read after the write above, or the next Simulated() would mistake this write for a move by
    // game code.
    p.syncedStamp = body.transform().changeStamp();
    // Refreshes the broadphase box now, so that queries made before the next step find the body at
    // its new place.
    PhysicsWorld::Current()->bullet().dynamics().updateSingleAabb(p.rigid);
    body.MarkWarped();
}

// A dynamic body's walk by position: the simulated pose goes there now and the drawn pose keeps
// interpolating from the last fixed step, so a body walked this way moves smoothly on screen. A
// rotation asked for between fixed steps (the look following a finger) is drawn at once.
void MoveDynamic(Rigidbody& body, PhysicsProxy& p, const Vec3& position, const Quat& rotation,
                 bool rotationChanged) {
    btTransform pose;
    pose.setRotation(ToBt(rotation));
    pose.setOrigin(ToBt(position + rotation * p.offset));
    p.rigid->setCenterOfMassTransform(pose);
    p.rigid->activate(true);
    PhysicsWorld::Current()->bullet().dynamics().updateSingleAabb(p.rigid);
    Transform& t = body.transform();
    // Without interpolation the Transform follows at once. Otherwise its position is left alone
    // here and lags behind the simulated one.
    if (body.interpolation() == RigidbodyInterpolation::None) {
        t.SetPositionAndRotation(position, rotation);
        p.syncedStamp = t.changeStamp();
        return;
    }
    if (rotationChanged && !Time::inFixedTimeStep()) {
        // Setting both samples keeps interpolation from turning the body back to an older
        // rotation. The stamp must be recorded as well: a sync would pull the simulated body to
        // the Transform, whose position may still be behind.
        p.previousRotation = p.currentRotation = rotation;
        t.SetRotation(rotation);
        p.syncedStamp = t.changeStamp();
    }
}

}  // namespace

void Rigidbody::SetPosition(const Vec3& position) {
    PhysicsProxy* p = Simulated(*this);
    if (!p) {
        transform().SetPosition(position);
        return;
    }
    Teleport(*this, *p, position, rotation());
}

void Rigidbody::SetRotation(const Quat& rotation) {
    PhysicsProxy* p = Simulated(*this);
    if (!p) {
        transform().SetRotation(rotation);
        return;
    }
    Teleport(*this, *p, position(), glm::normalize(rotation));
}

void Rigidbody::MovePosition(const Vec3& position) {
    PhysicsProxy* p = Simulated(*this);
    if (!p) {
        SetPosition(position);
        return;
    }
    if (p->dynamic) {
        MoveDynamic(*this, *p, position, rotation(), false);
        return;
    }
    // Nothing moves yet, so position() still returns the old pose. A second call before the target
    // is used replaces the first. Rotation has its own flag, so either can be requested alone.
    p->hasMovePosition = true;
    p->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    PhysicsProxy* p = Simulated(*this);
    if (!p) {
        SetRotation(rotation);
        return;
    }
    if (p->dynamic) {
        MoveDynamic(*this, *p, position(), glm::normalize(rotation), true);
        return;
    }
    p->hasMoveRotation = true;
    p->moveRotation = glm::normalize(rotation);
}

bool Rigidbody::SweepCapsule(const Vec3& center, float halfSegment, float radius, const Vec3& direction,
                             float distance, RaycastHit& hit) const {
    PhysicsWorld* world = PhysicsWorld::Current();
    const float length = math::Magnitude(direction);
    // Written as !(distance > 0) so that NaN is rejected too. An infinite distance would make the
    // sweep vector unusable. On these early exits `hit` is left untouched.
    if (!world || !Simulated(*this) || length < 1e-9f || !(distance > 0) || !std::isfinite(distance))
        return false;
    // The direction need not be unit length: (0, 0, 4) with distance 2 sweeps by (0, 0, 2).
    const Vec3 dir = direction / length;
    PhysicsWorld::CharacterHit h;
    if (!world->SweepBody(*this, center, halfSegment, radius, dir * distance, h)) return false;
    hit = RaycastHit{};
    hit.distance = h.distance;
    hit.point = h.point;
    hit.normal = h.normal;
    if (const PhysicsProxy* other = world->bullet().At(h.slot)) {
        hit.collider = other->ColliderAt(0);
        hit.rigidbody = other->body;
    }
    return true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    PhysicsProxy* p = Simulated(*this);
    if (!p || !p->dynamic) return;
    btRigidBody& r = *p->rigid;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            r.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: 5 m/s² on 2 kg is applied
            // as 10 N. Forces accumulate until the step, while the impulses below change the
            // velocity immediately.
            r.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            r.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            r.applyCentralImpulse(f * mass_);
            break;
    }
    r.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    PhysicsProxy* p = Simulated(*this);
    if (!p || !p->dynamic) return;
    btRigidBody& r = *p->rigid;
    // Bullet expects the arm in world axes from the centre of mass. A zero arm gives no spin; an
    // arm of (1, 0, 0) with force (0, 2, 0) gives a torque of (0, 0, 2).
    const btVector3 arm = ToBt(worldPoint) - r.getCenterOfMassPosition();
    const btVector3 f =
        ToBt(force) * (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? mass_ : 1.0f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        r.applyForce(f, arm);
    } else {
        r.applyImpulse(f, arm);
    }
    r.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    PhysicsProxy* p = Simulated(*this);
    if (!p || !p->dynamic) return;
    btRigidBody& r = *p->rigid;
    const btVector3 t = ToBt(torque);
    // The mass-independent modes scale by the inertia about the body's own axes.
    auto timesInertia = [&r](const btVector3& v) {
        const btMatrix3x3& basis = r.getWorldTransform().getBasis();
        // The inertia is stored per local axis, so the vector is turned into body space, scaled
        // and turned back. For inertia (1, 2, 3) and a quarter turn about Z, world (1, 0, 0)
        // becomes local (0, -1, 0), then (0, -2, 0), and returns as (2, 0, 0).
        const btVector3 local = basis.transpose() * v;
        return basis * (local * r.getLocalInertia());
    };
    switch (mode) {
        case ForceMode::Force:
            r.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            r.applyTorque(timesInertia(t));
            break;
        case ForceMode::Impulse:
            r.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Added straight to the velocity, so no inertia is needed, but the angular factor must
            // be applied by hand because setAngularVelocity does not do it.
            r.setAngularVelocity(r.getAngularVelocity() + t * r.getAngularFactor());
            break;
    }
    r.activate(true);
}

void Rigidbody::Sleep() {
    PhysicsProxy* p = Simulated(*this);
    if (!p || !p->dynamic) return;
    // Velocities are cleared first, so that a later wake-up does not resume the old motion.
    p->rigid->setLinearVelocity(btVector3(0, 0, 0));
    p->rigid->setAngularVelocity(btVector3(0, 0, 0));
    p->rigid->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    PhysicsProxy* p = Simulated(*this);
    if (p && p->dynamic) p->rigid->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const PhysicsProxy* p = Simulated(*this);
    // Reads false for a body that is not simulated or not dynamic, even if it is at rest.
    return p && p->dynamic && p->rigid->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
