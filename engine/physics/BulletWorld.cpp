#include "engine/physics/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Rays meet convex shapes through GJK: exact to a fraction of a millimetre, where the default
// sub-simplex cast can be centimetres off on tilted boxes. Triangle meshes show only their fronts.
constexpr unsigned kRayFlags =
    btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Every object is in group 1 with an all-ones mask: the pair filter below makes the real decision.
constexpr int kGroup = 1;
constexpr int kMask = -1;

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsProxy* a = PhysicsProxy::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsProxy* b = PhysicsProxy::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && world_.ShouldPair(*a, *b);
    }

private:
    const BulletWorld& world_;
};

bool Accepts(const BulletWorld::QueryFilter& filter, const PhysicsProxy& p) {
    return ((filter.layerMask >> p.layer) & 1u) && (!p.trigger || filter.triggers);
}

const PhysicsProxy* ProxyOfBroadphase(const btBroadphaseProxy* proxy) {
    return PhysicsProxy::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The compound child a query result names, or -1 for objects that are not compounds.
int ChildIndex(const PhysicsProxy& p, const btCollisionWorld::LocalShapeInfo* info) {
    if (!p.object->getCollisionShape()->isCompound() || !info) return -1;
    return info->m_triangleIndex;
}

// Shape and world pose of one collider of a proxy.
void ChildShape(const PhysicsProxy& p, int child, const btCollisionShape*& shape, btTransform& pose) {
    shape = p.object->getCollisionShape();
    pose = p.object->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child >= 0 && child < compound->getNumChildShapes()) {
            pose = pose * compound->getChildTransform(child);
            shape = compound->getChildShape(child);
        }
    }
}

// Whether `worldPoint` lies strictly inside a box, sphere or capsule. Triangle meshes have no inside.
bool ContainsPoint(const btCollisionShape* shape, const btTransform& pose, const btVector3& worldPoint) {
    constexpr btScalar kInset = 1e-5f;
    const btVector3 p = pose.invXform(worldPoint);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return std::fabs(p.x()) < h.x() - kInset && std::fabs(p.y()) < h.y() - kInset &&
                   std::fabs(p.z()) < h.z() - kInset;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius() - kInset;
            return r > 0 && p.length2() < r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const int up = capsule->getUpAxis();
            btVector3 axisPoint(0, 0, 0);
            axisPoint[up] = std::clamp(p[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            const btScalar r = capsule->getRadius() - kInset;
            return r > 0 && (p - axisPoint).length2() < r * r;
        }
        default:
            return false;
    }
}

bool StartsInside(const PhysicsProxy& p, int child, const btVector3& point) {
    const btCollisionShape* shape = nullptr;
    btTransform pose;
    ChildShape(p, child, shape, pose);
    return ContainsPoint(shape, pose, point);
}

// Whether a probe (the cast shape at its start) overlaps one collider of `target`.
class StartOverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    StartOverlapCallback(const btCollisionObject* target, int child) : target_(target), child_(child) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool targetIsFirst = w0->getCollisionObject() == target_;
        const int index = targetIsFirst ? index0 : index1;
        const bool compound = target_->getCollisionShape()->isCompound();
        if ((!compound || index == child_) && cp.getDistance() <= 0) overlaps = true;
        (void)w1;
        return 0;
    }
    bool overlaps = false;

private:
    const btCollisionObject* target_;
    int child_;
};

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, const BulletWorld::QueryFilter& filter, bool all)
        : from_(from), to_(to), filter_(filter), all_(all) {
        m_flags = kRayFlags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && Accepts(filter_, *p);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsProxy* p = PhysicsProxy::Of(r.m_collisionObject);
        const int child = ChildIndex(*p, r.m_localShapeInfo);
        if (!p->ColliderAt(child) || StartsInside(*p, child, from_)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit hit{p, child, r.m_hitFraction, normal};
        if (!all_) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, hit);
            return r.m_hitFraction;
        }
        m_collisionObject = r.m_collisionObject;
        for (Hit& h : hits) {
            if (h.proxy == p && h.child == child) {
                if (r.m_hitFraction < h.fraction) h = hit;
                return m_closestHitFraction;
            }
        }
        hits.push_back(hit);
        return m_closestHitFraction;
    }

    struct Hit {
        const PhysicsProxy* proxy;
        int child;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

private:
    btVector3 from_, to_;
    BulletWorld::QueryFilter filter_;
    bool all_;
};

class CastCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    CastCallback(btCollisionWorld& world, btCollisionObject& probe, const BulletWorld::QueryFilter& filter,
                 bool all)
        : world_(world), probe_(probe), filter_(filter), all_(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && Accepts(filter_, *p);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsProxy* p = PhysicsProxy::Of(r.m_hitCollisionObject);
        const int child = ChildIndex(*p, r.m_localShapeInfo);
        if (!p->ColliderAt(child)) return m_closestHitFraction;
        for (const Hit& h : hits) {
            // A collider already hit nearer than this.
            if (h.proxy == p && h.child == child && r.m_hitFraction >= h.fraction)
                return m_closestHitFraction;
        }
        if (OverlapsAtStart(*p, child)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit hit{p, child, r.m_hitFraction, r.m_hitPointLocal, normal};
        if (!all_) {
            m_closestHitFraction = r.m_hitFraction;
            hits.assign(1, hit);
            return r.m_hitFraction;
        }
        for (Hit& h : hits) {
            if (h.proxy == p && h.child == child) {
                h = hit;
                return m_closestHitFraction;
            }
        }
        hits.push_back(hit);
        return m_closestHitFraction;
    }

    struct Hit {
        const PhysicsProxy* proxy;
        int child;
        btScalar fraction;
        btVector3 point;
        btVector3 normal;
    };
    std::vector<Hit> hits;

private:
    bool OverlapsAtStart(const PhysicsProxy& p, int child) {
        for (const auto& [proxy, c] : startOverlaps_) {
            if (proxy == &p && c == child) return true;
        }
        StartOverlapCallback overlap(p.object.get(), child);
        world_.contactPairTest(&probe_, p.object.get(), overlap);
        if (overlap.overlaps) startOverlaps_.emplace_back(&p, child);
        return overlap.overlaps;
    }

    btCollisionWorld& world_;
    btCollisionObject& probe_;
    BulletWorld::QueryFilter filter_;
    bool all_;
    std::vector<std::pair<const PhysicsProxy*, int>> startOverlaps_;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const BulletWorld::QueryFilter& filter, bool firstOnly,
                    std::vector<Collider*>& out)
        : probe_(probe), filter_(filter), firstOnly_(firstOnly), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (firstOnly_ && !out_.empty()) return false;
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && Accepts(filter_, *p);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool otherIsFirst = w0->getCollisionObject() != &probe_;
        const btCollisionObject* other = otherIsFirst ? w0->getCollisionObject() : w1->getCollisionObject();
        const PhysicsProxy* p = PhysicsProxy::Of(other);
        if (!p) return 0;
        const int index = otherIsFirst ? index0 : index1;
        Collider* c = p->ColliderAt(p->object->getCollisionShape()->isCompound() ? index : -1);
        if (c && std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }

private:
    const btCollisionObject& probe_;
    BulletWorld::QueryFilter filter_;
    bool firstOnly_;
    std::vector<Collider*>& out_;
};

// What a character treats as an obstacle: solid, colliding by the layer table, not ignored.
bool IsObstacle(const BulletWorld& world, const PhysicsProxy& self, const PhysicsProxy& other) {
    if (&other == &self || other.trigger || other.ownerId == self.ownerId) return false;
    if (!world.LayersCollide(self.layer, other.layer)) return false;
    for (const Collider* a : self.colliders) {
        for (const Collider* b : other.colliders) {
            if (a && b && world.IsIgnored(a->InstanceId(), b->InstanceId())) return false;
        }
    }
    return true;
}

class ObstacleSweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    ObstacleSweepCallback(const BulletWorld& world, const PhysicsProxy& self, const btVector3& direction)
        : world_(world), self_(self), direction_(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && IsObstacle(world_, self_, *p);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching something while moving away from or along it is no obstacle.
        if (normal.dot(direction_) >= -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.fraction = r.m_hitFraction;
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = FromBt(normal.normalized());
        hit.proxy = PhysicsProxy::Of(r.m_hitCollisionObject);
        found = true;
        return r.m_hitFraction;
    }
    BulletWorld::SweepHit hit;
    bool found = false;

private:
    const BulletWorld& world_;
    const PhysicsProxy& self_;
    btVector3 direction_;
};

class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const BulletWorld& world, const PhysicsProxy& self) : world_(world), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && IsObstacle(world_, self_, *p);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar distance = cp.getDistance();
        if (distance >= depth) return 0;
        depth = distance;
        // The normal points from the second object towards the first.
        const bool selfIsFirst = w0->getCollisionObject() == self_.object.get();
        push = selfIsFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    btScalar depth = 0;
    btVector3 push{0, 0, 0};

private:
    const BulletWorld& world_;
    const PhysicsProxy& self_;
};

}  // namespace

BulletWorld::BulletWorld() {
    layerMasks_.fill(0xffffffffu);
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    // Static geometry only moves when we move it, and then we update its box ourselves.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() {
    for (auto& p : slots_) {
        if (p) Remove(*p);
    }
    slots_.clear();
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

PhysicsProxy& BulletWorld::NewProxy() {
    auto proxy = std::make_unique<PhysicsProxy>();
    PhysicsProxy& ref = *proxy;
    if (!freeSlots_.empty()) {
        ref.slot = freeSlots_.front();
        freeSlots_.erase(freeSlots_.begin());
        slots_[static_cast<size_t>(ref.slot)] = std::move(proxy);
    } else {
        ref.slot = static_cast<int32_t>(slots_.size());
        slots_.push_back(std::move(proxy));
    }
    return ref;
}

void BulletWorld::FreeProxy(PhysicsProxy& proxy) {
    Remove(proxy);
    const int32_t slot = proxy.slot;
    slots_[static_cast<size_t>(slot)].reset();
    freeSlots_.insert(std::lower_bound(freeSlots_.begin(), freeSlots_.end(), slot), slot);
}

void BulletWorld::Insert(PhysicsProxy& proxy) {
    if (proxy.inWorld || !proxy.object) return;
    if (proxy.rigid) {
        world_->addRigidBody(proxy.rigid, kGroup, kMask);
    } else {
        world_->addCollisionObject(proxy.object.get(), kGroup, kMask);
    }
    proxy.inWorld = true;
}

void BulletWorld::Remove(PhysicsProxy& proxy) {
    if (!proxy.inWorld) return;
    if (proxy.rigid) {
        world_->removeRigidBody(proxy.rigid);
    } else {
        world_->removeCollisionObject(proxy.object.get());
    }
    proxy.inWorld = false;
}

void BulletWorld::Refilter(PhysicsProxy& proxy) {
    if (!proxy.inWorld) return;
    Remove(proxy);
    Insert(proxy);
}

void BulletWorld::SetLayersCollide(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    if (collide) {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
}

void BulletWorld::SetIgnored(uint64_t a, uint64_t b, bool ignore) {
    const std::pair<uint64_t, uint64_t> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = it != ignored_.end() && *it == key;
    if (ignore && !present) ignored_.insert(it, key);
    if (!ignore && present) ignored_.erase(it);
}

bool BulletWorld::IsIgnored(uint64_t a, uint64_t b) const {
    if (ignored_.empty()) return false;
    const std::pair<uint64_t, uint64_t> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    return std::binary_search(ignored_.begin(), ignored_.end(), key);
}

bool BulletWorld::ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (a.ownerId == b.ownerId) return false;
    // Something has to move for a contact to matter: a dynamic body, or a trigger with a moving side.
    const bool matters = a.dynamic || b.dynamic || ((a.trigger || b.trigger) && (a.moving || b.moving));
    if (!matters || !LayersCollide(a.layer, b.layer)) return false;
    if (!ignored_.empty()) {
        for (const Collider* ca : a.colliders) {
            for (const Collider* cb : b.colliders) {
                if (ca && cb && IsIgnored(ca->InstanceId(), cb->InstanceId())) return false;
            }
        }
    }
    return true;
}

void BulletWorld::Step(float dt) {
    world_->stepSimulation(dt, 1, dt);
}

void BulletWorld::FillHit(const PhysicsProxy& p, int child, const Vec3& point, const Vec3& normal,
                          float distance, RaycastHit& hit) const {
    hit.point = point;
    hit.normal = math::Normalized(normal);
    hit.distance = distance;
    hit.collider = p.ColliderAt(child);
    hit.rigidbody = p.body;
    hit.transform = p.body ? &p.body->transform() : (hit.collider ? &hit.collider->transform() : nullptr);
}

bool BulletWorld::Raycast(const Vec3& from, const Vec3& to, const QueryFilter& filter,
                          RaycastHit& hit) const {
    const btVector3 a = ToBt(from), b = ToBt(to);
    RayCallback cb(a, b, filter, false);
    world_->rayTest(a, b, cb);
    if (cb.hits.empty()) return false;
    const RayCallback::Hit& h = cb.hits.front();
    const float length = math::Distance(from, to);
    FillHit(*h.proxy, h.child, math::Lerp(from, to, h.fraction), FromBt(h.normal), h.fraction * length, hit);
    return true;
}

void BulletWorld::RaycastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter,
                             std::vector<RaycastHit>& hits) const {
    const btVector3 a = ToBt(from), b = ToBt(to);
    RayCallback cb(a, b, filter, true);
    world_->rayTest(a, b, cb);
    const float length = math::Distance(from, to);
    hits.clear();
    hits.reserve(cb.hits.size());
    for (const RayCallback::Hit& h : cb.hits) {
        RaycastHit hit;
        FillHit(*h.proxy, h.child, math::Lerp(from, to, h.fraction), FromBt(h.normal), h.fraction * length,
                hit);
        hits.push_back(hit);
    }
}

void BulletWorld::ConvexCast(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                             const QueryFilter& filter, bool all, std::vector<RaycastHit>& hits) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(from);
    CastCallback cb(*world_, probe, filter, all);
    world_->convexSweepTest(&shape, from, to, cb);
    const float length = (to.getOrigin() - from.getOrigin()).length();
    hits.clear();
    hits.reserve(cb.hits.size());
    for (const CastCallback::Hit& h : cb.hits) {
        RaycastHit hit;
        FillHit(*h.proxy, h.child, FromBt(h.point), FromBt(h.normal), h.fraction * length, hit);
        hits.push_back(hit);
    }
}

void BulletWorld::Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                          bool firstOnly, std::vector<Collider*>& colliders) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    colliders.clear();
    OverlapCallback cb(probe, filter, firstOnly, colliders);
    world_->contactTest(&probe, cb);
}

bool BulletWorld::SweepObstacles(const PhysicsProxy& self, const btTransform& from, const btTransform& to,
                                 SweepHit& hit) const {
    const btCollisionShape* shape = self.object->getCollisionShape();
    if (!shape->isConvex()) return false;
    const btVector3 direction = (to.getOrigin() - from.getOrigin()).normalized();
    ObstacleSweepCallback cb(*this, self, direction);
    world_->convexSweepTest(static_cast<const btConvexShape*>(shape), from, to, cb);
    if (!cb.found) return false;
    hit = cb.hit;
    return true;
}

bool BulletWorld::DeepestPenetration(PhysicsProxy& self, Vec3& pushDirection, float& depth) {
    PenetrationCallback cb(*this, self);
    world_->contactTest(self.object.get(), cb);
    if (cb.depth >= 0) return false;
    pushDirection = FromBt(cb.push);
    depth = -cb.depth;
    return true;
}

bool BulletWorld::RayAgainst(const PhysicsProxy& proxy, const Vec3& from, const Vec3& to,
                             Vec3& normal) const {
    const btVector3 a = ToBt(from), b = ToBt(to);
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    cb.m_flags = kRayFlags;
    btTransform fromT, toT;
    fromT.setIdentity();
    toT.setIdentity();
    fromT.setOrigin(a);
    toT.setOrigin(b);
    btCollisionWorld::rayTestSingle(fromT, toT, proxy.object.get(), proxy.object->getCollisionShape(),
                                    proxy.object->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    normal = math::Normalized(FromBt(cb.m_hitNormalWorld));
    return true;
}

}  // namespace engine
