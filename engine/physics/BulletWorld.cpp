/*
 * Keeps a Bullet dynamics world filled with PhysicsProxy objects and answers ray, cast, overlap
 * and sweep queries against it. Proxies live in numbered slots, and Insert and Remove move them in
 * and out of the Bullet world. Layer masks and ignored collider pairs decide who meets: PairFilter
 * applies them to pairs of objects, ChildShapesMeet to compound children. Raycast, ConvexCast and
 * Overlap first test a proxy's combined layer bits, then the layer of the collider that was hit.
 * Callback classes gather the raw hits, and FillHit turns those of rays and casts into RaycastHit
 * records.
 */
#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Boxes, spheres and capsules get exact ray tests of our own (below). Anything else goes through
// Bullet's test: triangle meshes show only their fronts, and convex shapes go through GJK, exact to
// a fraction of a millimetre where the default sub-simplex cast can be centimetres off.
constexpr unsigned kRayFlags =
    btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Every object is in group 1 with an all-ones mask: the pair filter below makes the real decision.
constexpr int kGroup = 1;
constexpr int kMask = -1;

// Bullet asks this before it stores a new overlapping pair, in place of its own group and mask
// test. A stored pair is not asked about again when the rules change; Refilter exists for that.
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

// Whether any collider of the proxy is on a layer of the filter (the broadphase test; each hit
// then checks its own collider's layer).
bool Accepts(const BulletWorld::QueryFilter& filter, const PhysicsProxy& p) {
    // With mask 0b0110, a proxy with bits 0b0100 passes and one with 0b1000 does not. A trigger
    // also needs the filter to ask for triggers.
    return (filter.layerMask & p.layerBits) != 0 && (!p.trigger || filter.triggers);
}

int LayerOf(const Collider& c) {
    return c.gameObject().layer();
}

// Whether the collider a hit names is on a layer of the filter: each collider keeps its own layer,
// also as a child of a body's compound.
bool AcceptsCollider(const BulletWorld::QueryFilter& filter, const Collider* c) {
    // Moves the layer's bit down to bit 0: mask 0b1000 and layer 3 give 1. A null collider is
    // refused.
    return c && ((filter.layerMask >> LayerOf(*c)) & 1u);
}

// Bullet's hooks for compound children are plain function pointers without user data, so they
// reach the world through this pointer. It names the world constructed last, until that world is
// destroyed.
const BulletWorld* g_world = nullptr;

// Bullet asks this for every pair of compound children it is about to test: a child collider meets
// the other side only where their own layers collide and the pair is not ignored.
bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    // The user pointers are read as Collider, so a shape must carry its Collider there or null. A
    // null on either side, or no world, lets the pair through.
    const auto* a = static_cast<const Collider*>(s0->getUserPointer());
    const auto* b = static_cast<const Collider*>(s1->getUserPointer());
    return !g_world || !a || !b || g_world->CollidersMeet(*a, *b);
}

const PhysicsProxy* ProxyOfBroadphase(const btBroadphaseProxy* proxy) {
    return PhysicsProxy::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The compound child a query result names, or -1 for objects that are not compounds.
int ChildIndex(const PhysicsProxy& p, const btCollisionWorld::LocalShapeInfo* info) {
    // For a compound the triangle index is read as the child's number. On a lone mesh the same
    // field counts triangles, so it must not be used as a child index there.
    if (!p.object->getCollisionShape()->isCompound() || !info) return -1;
    return info->m_triangleIndex;
}

// Shape and world pose of one collider of a proxy.
void ChildShape(const PhysicsProxy& p, int child, const btCollisionShape*& shape, btTransform& pose) {
    // Begins with the object's own shape and pose and steps down to a child only for a compound
    // with an index in range. With child = -1 the object's own values stand.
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
    // Shrinks the shape slightly, so that a point on the surface counts as outside and a ray
    // starting there is not thrown out.
    constexpr btScalar kInset = 1e-5f;
    // In the shape's own frame the tests below need not deal with rotation or position.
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
            // A capsule is the set of points within its radius of a segment, and this is the
            // segment's point nearest to p. With half height 1 and p[up] = 3 it clamps to 1, the
            // centre of the upper cap.
            axisPoint[up] = std::clamp(p[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            const btScalar r = capsule->getRadius() - kInset;
            return r > 0 && (p - axisPoint).length2() < r * r;
        }
        default:
            return false;
    }
}

// Used on hits from Bullet's own ray test, to drop a collider the ray starts in. The exact tests
// leave those out by themselves.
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
        // The target may come as either of the two objects, and its child index is on the same
        // side as the object.
        const bool targetIsFirst = w0->getCollisionObject() == target_;
        const int index = targetIsFirst ? index0 : index1;
        const bool compound = target_->getCollisionShape()->isCompound();
        // Contact points can also be reported for shapes a small gap apart; a distance of 0 or
        // less means they touch or overlap. An object that is not a compound has no child to
        // match, so the index is not looked at.
        if ((!compound || index == child_) && cp.getDistance() <= 0) overlaps = true;
        (void)w1;
        return 0;
    }
    bool overlaps = false;

private:
    const btCollisionObject* target_;
    int child_;
};

// Exact ray tests against the primitives, in the shape's own frame: the segment o + d t, t in
// [0, 1]. They report the entry point only, so a segment starting inside reports nothing, which is
// what queries want. True with the entry `t` and the outward local normal.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& t, btVector3& normal) {
    // Each axis gives the range of t in which the segment lies between its two faces, and the box
    // is hit where the three ranges overlap. With o.x = -3, d.x = 4 and half 1, near = (-1 + 3) /
    // 4 = 0.5 and far = (1 + 3) / 4 = 1, so the ray enters at 0.5 through the -x face.
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // The segment runs parallel to these two faces. Dividing by d[i] would blow up, and the
        // axis either rules the box out or sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar near = (-half[i] - o[i]) * inv, far = (half[i] - o[i]) * inv;
        // Going up the axis, the ray meets the negative face first, so the normal is -1. Going
        // down, near and far come out swapped and the normal is +1.
        btScalar face = -1;
        if (near > far) {
            std::swap(near, far);
            face = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = face;
        }
        leave = std::min(leave, far);
        // The latest entry lies past the earliest exit, so the ranges no longer overlap.
        if (enter > leave) return false;
    }
    // A negative enter means that the segment starts inside or that the box is behind it; above 1
    // the box lies past the end. The axis stays -1 when d is about zero on all three axes.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    t = enter;
    normal.setValue(0, 0, 0);
    normal[axis] = side;
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& center, btScalar r, btScalar& t,
               btVector3& normal) {
    const btVector3 oc = o - center;
    // Solves |oc + d t| = r, that is a t^2 + 2 b t + c = 0, and takes the smaller root as the
    // entry. With o = (-3, 0, 0), d = (4, 0, 0), the centre at the origin and r = 1: a = 16, b =
    // -12, c = 8, disc = 144 - 128 = 16 and hit = (12 - 4) / 16 = 0.5, where x = -1.
    const btScalar c = oc.length2() - r * r;
    const btScalar a = d.length2(), b = oc.dot(d);
    if (c < 0 || a <= 0 || b > 0) return false;  // inside, no direction, or heading away
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0 || hit > 1) return false;
    t = hit;
    // The vector from the centre to the hit has length r, so the division makes it a unit normal.
    normal = (oc + d * hit) / r;
    return true;
}

bool RayCapsule(const btVector3& o, const btVector3& d, int up, btScalar halfHeight, btScalar r, btScalar& t,
                btVector3& normal) {
    // A capsule's surface is a cylinder wall plus two spheres at the segment's ends. This tests
    // the wall and both spheres and keeps the smallest fraction.
    btVector3 axisPoint(0, 0, 0);
    axisPoint[up] = std::clamp(o[up], -halfHeight, halfHeight);
    if ((o - axisPoint).length2() < r * r) return false;  // starts inside
    bool found = false;
    // Lies beyond the segment's range of 0 to 1, so the first real hit replaces it.
    btScalar best = 2;
    btVector3 op = o, dp = d;
    // Without the up component the wall becomes a circle in a plane, and the same quadratic as in
    // RaySphere applies.
    op[up] = 0;
    dp[up] = 0;
    const btScalar a = dp.length2();
    // A ray along the axis cannot enter through the wall, which leaves the end spheres.
    if (a > 1e-12f) {
        const btScalar b = op.dot(dp), c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar hit = (-b - std::sqrt(disc)) / a;
            // The quadratic treats the wall as endless. A hit counts only between the two end
            // centres; beyond them the spheres take over.
            const btScalar y = o[up] + d[up] * hit;
            if (hit >= 0 && hit <= 1 && std::fabs(y) <= halfHeight) {
                best = hit;
                normal = (op + dp * hit) / r;
                found = true;
            }
        }
    }
    // Whole spheres can be tested although half of each lies within the capsule: a ray from
    // outside that reaches an inner half has crossed the real surface earlier, and the smaller
    // fraction wins.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 center(0, 0, 0);
        center[up] = end;
        btScalar hit = 1;
        btVector3 n;
        if (RaySphere(o, d, center, r, hit, n) && hit < best) {
            best = hit;
            normal = n;
            found = true;
        }
    }
    // t is left alone on a miss, so a caller's starting value survives.
    if (found) t = best;
    return found;
}

// The exact test for a box, sphere or capsule: -1 for other shapes (Bullet's own test runs then),
// else 1 with a hit or 0 without.
int RayPrimitive(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                 const btVector3& to, btScalar& t, btVector3& worldNormal) {
    // The point takes the full inverse pose, the direction just the inverse rotation, which for a
    // rotation matrix is its transpose. Neither changes lengths, so t is the same fraction in both
    // frames.
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    btVector3 n(0, 0, 0);
    bool hit = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(),
                            t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit =
                RayCapsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius(), t, n);
            break;
        }
        default:
            return -1;
    }
    if (hit) worldNormal = pose.getBasis() * n;
    return hit ? 1 : 0;
}

// Collects the hits of one ray. RayWalk hands it objects through Consider, and both the exact
// tests and Bullet's own test end in Report. A closest-hit query lowers m_closestHitFraction with
// each hit, so later hits must be nearer. An all-hits query leaves it at 1 and keeps one entry per
// collider.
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
    // Bullet's own test (triangle meshes) reports here.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsProxy* p = PhysicsProxy::Of(r.m_collisionObject);
        const int child = ChildIndex(*p, r.m_localShapeInfo);
        // Returning the fraction unchanged marks the hit as not taken, so the search goes on to
        // what lies behind it.
        if (!AcceptsCollider(filter_, p->ColliderAt(child)) || StartsInside(*p, child, from_))
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Report(*p, child, r.m_hitFraction, normal);
        return m_closestHitFraction;
    }

    // Tests one object the broadphase found: boxes, spheres and capsules (also inside compounds)
    // exactly, anything else with Bullet's own ray test.
    void Consider(const btCollisionObject* object) {
        const PhysicsProxy* p = PhysicsProxy::Of(object);
        if (!p) return;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // ConsiderShape stands to the left of && so that it still runs for the remaining
            // children after one has asked for the fallback.
            bool exact = true;
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                exact =
                    ConsiderShape(*p, i, compound->getChildShape(i), pose * compound->getChildTransform(i)) &&
                    exact;
            // Bullet's test covers the whole compound again, children already tested included.
            // Report merges repeated hits in an all-hits query, so a child is not listed twice.
            if (!exact) FallBack(object);
            return;
        }
        if (!ConsiderShape(*p, -1, shape, pose)) FallBack(object);
    }

    // child is -1 when the object is not a compound. The proxy is borrowed from the world, so a
    // Hit must not outlive the query.
    struct Hit {
        const PhysicsProxy* proxy;
        int child;
        btScalar fraction;
        btVector3 normal;
    };
    // Every hit of an all-hits query.
    std::vector<Hit> hits;
    // The nearest hit of a closest-hit query (kept out of `hits`, so that query allocates nothing).
    Hit closest{nullptr, -1, 1, btVector3(0, 0, 0)};
    bool hasClosest = false;

private:
    // False when the shape needs Bullet's test.
    bool ConsiderShape(const PhysicsProxy& p, int child, const btCollisionShape* shape,
                       const btTransform& pose) {
        btScalar t = 1;
        btVector3 normal(0, 0, 0);
        const int result = RayPrimitive(shape, pose, from_, to_, t, normal);
        // False means "no exact test for this shape". A plain miss is a final answer and returns
        // true.
        if (result < 0) return false;
        // The fraction starts at 1 and the comparison is strict, so a surface met exactly at the
        // segment's end is not reported here.
        if (result > 0 && t < m_closestHitFraction && AcceptsCollider(filter_, p.ColliderAt(child)))
            Report(p, child, t, normal);
        return true;
    }
    void FallBack(const btCollisionObject* object) {
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(from_);
        to.setOrigin(to_);
        // Puts this same callback through Bullet's test for one object, which reports to
        // addSingleResult. Bullet takes a non-const object, hence the cast.
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object),
                                        object->getCollisionShape(), object->getWorldTransform(), *this);
    }
    void Report(const PhysicsProxy& p, int child, btScalar fraction, const btVector3& normal) {
        const Hit hit{&p, child, fraction, normal};
        // The base class's hasHit() looks at this member.
        m_collisionObject = p.object.get();
        if (!all_) {
            m_closestHitFraction = fraction;
            closest = hit;
            hasClosest = true;
            return;
        }
        // A mesh can be crossed at several triangles; the nearest crossing is kept for each
        // collider.
        for (Hit& h : hits) {
            if (h.proxy == &p && h.child == child) {
                if (fraction < h.fraction) h = hit;
                return;
            }
        }
        hits.push_back(hit);
    }

    btVector3 from_, to_;
    BulletWorld::QueryFilter filter_;
    bool all_;
};

// Walks the broadphase along the ray, as Bullet's own rayTest does, handing each object whose box
// the ray crosses to the callback's exact tests.
class RayWalk final : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, RayCallback& callback) : callback_(callback) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // A ray that does not move along an axis gets a huge inverse in place of a division by
            // zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // dir has length 1, so this is the segment's length. The broadphase uses it to leave out
        // boxes past the end.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so the objects that follow are not tested.
        if (callback_.m_closestHitFraction == 0) return false;
        if (!callback_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        callback_.Consider(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    RayCallback& callback_;
};

// Collects the hits of a convex shape swept through the world. A collider the shape already
// overlaps at its start is left out, which a contact test with the probe decides once the sweep
// names that collider. A closest-hit cast lowers the fraction with each hit it takes; an all-hits
// cast leaves it and keeps the nearest hit of each collider.
class CastCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    CastCallback(btCollisionWorld& world, btCollisionObject& probe, const BulletWorld::QueryFilter& filter,
                 bool all)
        : hits(Scratch<Hit>()),
          world_(world),
          probe_(probe),
          filter_(filter),
          all_(all),
          startOverlaps_(Scratch<std::pair<const PhysicsProxy*, int>>()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && Accepts(filter_, *p);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsProxy* p = PhysicsProxy::Of(r.m_hitCollisionObject);
        const int child = ChildIndex(*p, r.m_localShapeInfo);
        if (!AcceptsCollider(filter_, p->ColliderAt(child))) return m_closestHitFraction;
        // Stands ahead of OverlapsAtStart, because that may run a whole contact test.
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
            // Bullet now looks for nearer hits only, and the list holds just the latest one taken.
            m_closestHitFraction = r.m_hitFraction;
            hits.assign(1, hit);
            return r.m_hitFraction;
        }
        // A collider found here has a smaller fraction than its entry, since the first loop
        // returned otherwise, so the entry is overwritten.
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
    // Kept between casts (one cast at a time), so a cast allocates nothing once they have grown.
    std::vector<Hit>& hits;

private:
    template <class T>
    static std::vector<T>& Scratch() {
        // There is one list per element type and per thread, so hits and startOverlaps_ do not
        // share. A second CastCallback built on the same thread while one is in use would empty
        // its lists.
        static thread_local std::vector<T> list;
        list.clear();
        return list;
    }

    bool OverlapsAtStart(const PhysicsProxy& p, int child) {
        // A sweep can name the same collider many times, as with a mesh's triangles. Overlaps
        // found are remembered so that their contact test runs once; negative answers are not
        // stored and are tested again.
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
    std::vector<std::pair<const PhysicsProxy*, int>>& startOverlaps_;
};

// Gathers the distinct colliders that a probe touches. The list handed in must be empty at the
// start, because a non-empty one means "already found" to a first-only query.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const BulletWorld::QueryFilter& filter, bool firstOnly,
                    std::vector<Collider*>& out)
        : probe_(probe), filter_(filter), firstOnly_(firstOnly), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Skips further objects after the first find. The check is made per object, so a compound
        // found first can still add several of its colliders.
        if (firstOnly_ && !out_.empty()) return false;
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && Accepts(filter_, *p);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap, not an overlap.
        if (cp.getDistance() > 0) return 0;
        const bool otherIsFirst = w0->getCollisionObject() != &probe_;
        const btCollisionObject* other = otherIsFirst ? w0->getCollisionObject() : w1->getCollisionObject();
        const PhysicsProxy* p = PhysicsProxy::Of(other);
        if (!p) return 0;
        const int index = otherIsFirst ? index0 : index1;
        Collider* c = p->ColliderAt(p->object->getCollisionShape()->isCompound() ? index : -1);
        // Two shapes can share several contact points, and a mesh many more, so a collider already
        // listed is not added again.
        if (AcceptsCollider(filter_, c) && std::find(out_.begin(), out_.end(), c) == out_.end())
            out_.push_back(c);
        return 0;
    }

private:
    const btCollisionObject& probe_;
    BulletWorld::QueryFilter filter_;
    bool firstOnly_;
    std::vector<Collider*>& out_;
};

// What a moving body or character treats as an obstacle: solid, not its own, and with at least
// one pair of colliders that the layer table and the ignored pairs let meet. Each hit then checks
// its own collider (ObstacleCollider).
bool IsObstacle(const BulletWorld& world, const PhysicsProxy& self, const PhysicsProxy& other) {
    // Sharing an owner makes two proxies parts of the same thing, which must not block itself.
    if (&other == &self || other.trigger || other.ownerId == self.ownerId) return false;
    return world.AnyCollidersMeet(self, other);
}

bool ObstacleCollider(const BulletWorld& world, const PhysicsProxy& self, const Collider* other) {
    if (!other) return false;
    // One own collider that may meet the other is enough to make it an obstacle. With no colliders
    // of its own, self is blocked by nothing.
    for (const Collider* c : self.colliders) {
        if (c && world.CollidersMeet(*c, *other)) return true;
    }
    return false;
}

// Finds the nearest obstacle in the way of a swept shape. Taking a hit lowers the fraction, so
// what Bullet reports next is nearer; a refused hit returns the old fraction and the sweep goes on
// past it.
class ObstacleSweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    ObstacleSweepCallback(const BulletWorld& world, const PhysicsProxy& self, const btVector3& direction)
        : world_(world), self_(self), direction_(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && IsObstacle(world_, self_, *p);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsProxy* other = PhysicsProxy::Of(r.m_hitCollisionObject);
        if (!other ||
            !ObstacleCollider(world_, self_, other->ColliderAt(ChildIndex(*other, r.m_localShapeInfo))))
            return m_closestHitFraction;
        // The sign of this normal against the motion decides below. Moving down (0, -1, 0) onto a
        // floor with normal (0, 1, 0) gives -1 and blocks. Sliding along the floor gives 0 and
        // does not, and the small margin absorbs rounding.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching something while moving away from or along it is no obstacle.
        if (normal.dot(direction_) >= -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.fraction = r.m_hitFraction;
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = FromBt(normal.normalized());
        hit.proxy = other;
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

// Finds the deepest overlap between self and its obstacles. depth is a signed distance that starts
// at 0 and only goes down, so a contact that merely touches leaves it at 0.
class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const BulletWorld& world, const PhysicsProxy& self) : world_(world), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOfBroadphase(proxy);
        return p && IsObstacle(world_, self_, *p);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const btScalar distance = cp.getDistance();
        // Distances of -0.02, -0.05 and -0.01 in turn leave depth at -0.05.
        if (distance >= depth) return 0;
        // The normal points from the second object towards the first.
        const bool selfIsFirst = w0->getCollisionObject() == self_.object.get();
        const PhysicsProxy* other = PhysicsProxy::Of((selfIsFirst ? w1 : w0)->getCollisionObject());
        if (!other) return 0;
        const int index = selfIsFirst ? index1 : index0;
        if (!ObstacleCollider(
                world_, self_,
                other->ColliderAt(other->object->getCollisionShape()->isCompound() ? index : -1)))
            return 0;
        depth = distance;
        // Turned around when self is the second object, so that push leads self out of the other
        // one.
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
    // All bits set: at first each layer collides with each other layer and with itself.
    layerMasks_.fill(0xffffffffu);
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Bullet keeps plain pointers to these parts and owns none of them, so they must outlive the
    // world.
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    // Static geometry only moves when we move it, and then we update its box ourselves.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, -9.81f, 0));
    g_world = this;
    // These hooks are global to the process: the first serves a compound against another shape,
    // the second two compounds.
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

BulletWorld::~BulletWorld() {
    // The hooks stay installed, but without a world ChildShapesMeet lets pairs through. The check
    // leaves a newer world's pointer in place.
    if (g_world == this) g_world = nullptr;
    for (auto& p : slots_) {
        if (p) Remove(*p);
    }
    // The objects have left the Bullet world above, so it holds no pointers to them when the
    // proxies go. The world goes next, then the parts it points to.
    slots_.clear();
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

// Hands out the lowest free slot: with slots 0 to 4 and 1 and 3 free, the next proxies get 1, 3
// and then 5. Each proxy has its own allocation, so the returned reference stays valid when slots_
// grows. The proxy is not in the Bullet world until Insert.
PhysicsProxy& BulletWorld::NewProxy() {
    ++slotsVersion_;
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
    ++slotsVersion_;
    Remove(proxy);
    // Copied first, because the reset destroys the proxy. The caller's reference is dead
    // afterwards.
    const int32_t slot = proxy.slot;
    slots_[static_cast<size_t>(slot)].reset();
    // Keeps the list sorted, so that NewProxy finds the lowest number at the front.
    freeSlots_.insert(std::lower_bound(freeSlots_.begin(), freeSlots_.end(), slot), slot);
}

// Does nothing for a proxy that is already in or has no object yet, so a repeated call does not
// register it twice.
void BulletWorld::Insert(PhysicsProxy& proxy) {
    if (proxy.inWorld || !proxy.object) return;
    // Bullet keeps rigid bodies in lists of its own, so they need their own calls. Remove makes
    // the same choice, so proxy.rigid must not change while the proxy is in the world.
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

// Taking the object out drops its stored pairs, and putting it back makes the broadphase ask
// PairFilter anew. Neither SetLayersCollide nor SetIgnored does this for pairs that already exist.
void BulletWorld::Refilter(PhysicsProxy& proxy) {
    if (!proxy.inWorld) return;
    Remove(proxy);
    Insert(proxy);
}

// Writes both directions, so the table stays symmetric: for layers 3 and 5 it changes bit 5 of row
// 3 and bit 3 of row 5. The & 31 keeps the index inside the table, so 32 means layer 0.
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

// ignored_ is sorted and holds the smaller id first, so (7, 3) and (3, 7) are one entry. Setting a
// pair twice, or clearing one that is not there, changes nothing.
void BulletWorld::SetIgnored(uint64_t a, uint64_t b, bool ignore) {
    const std::pair<uint64_t, uint64_t> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = it != ignored_.end() && *it == key;
    if (ignore && !present) ignored_.insert(it, key);
    if (!ignore && present) ignored_.erase(it);
}

// Must order the ids as SetIgnored does, or the binary search would miss the entry. The usual case
// of no ignored pairs ends at once.
bool BulletWorld::IsIgnored(uint64_t a, uint64_t b) const {
    if (ignored_.empty()) return false;
    const std::pair<uint64_t, uint64_t> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    return std::binary_search(ignored_.begin(), ignored_.end(), key);
}

// A body that moves without being dynamic makes no pair with a solid static one, but does with a
// trigger. Two triggers at rest make none.
bool BulletWorld::ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (a.ownerId == b.ownerId) return false;
    // Something has to move for a contact to matter: a dynamic body, or a trigger with a moving side.
    const bool matters = a.dynamic || b.dynamic || ((a.trigger || b.trigger) && (a.moving || b.moving));
    return matters && AnyCollidersMeet(a, b);
}

// Visits the set bits of a and compares each layer's row with the whole of b: a = 0b101 looks at
// rows 0 and 2. The loop ends when no bits are left, after 32 turns at most.
bool BulletWorld::LayerBitsCollide(uint32_t a, uint32_t b) const {
    for (int layer = 0; a != 0; ++layer, a >>= 1) {
        if ((a & 1u) && (layerMasks_[layer] & b)) return true;
    }
    return false;
}

// Both rules must agree: the layers collide and this very pair of colliders is not ignored.
bool BulletWorld::CollidersMeet(const Collider& a, const Collider& b) const {
    return LayersCollide(LayerOf(a), LayerOf(b)) && !IsIgnored(a.InstanceId(), b.InstanceId());
}

bool BulletWorld::AnyCollidersMeet(const PhysicsProxy& a, const PhysicsProxy& b) const {
    // Tests the combined layers first, which settles most refusals without a loop over colliders.
    // It relies on layerBits being up to date with the colliders' layers.
    if (!LayerBitsCollide(a.layerBits, b.layerBits)) return false;
    // With one collider on each side and nothing ignored, the layer test has already given the
    // answer.
    if (ignored_.empty() && a.colliders.size() == 1 && b.colliders.size() == 1) return true;
    for (const Collider* ca : a.colliders) {
        for (const Collider* cb : b.colliders) {
            if (ca && cb && CollidersMeet(*ca, *cb)) return true;
        }
    }
    return false;
}

// Joins the layers of the proxy's colliders into one mask: layers 0 and 3 give 0b1001. Without
// colliders the proxy's own layer is used, so the result is never 0, which no filter would accept.
uint32_t BulletWorld::LayerBitsOf(const PhysicsProxy& p) {
    uint32_t bits = 0;
    for (const Collider* c : p.colliders) {
        if (c) bits |= 1u << (LayerOf(*c) & 31);
    }
    return bits != 0 ? bits : 1u << (p.layer & 31);
}

// The fixed step equals the time passed in, so Bullet takes one step of dt and carries no
// remainder over to the next call. Choosing an even step is up to the caller.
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
    // A body's transform goes before the collider's, so a hit on a child collider names the body's
    // object. With neither body nor collider it is null.
    hit.transform = p.body ? &p.body->transform() : (hit.collider ? &hit.collider->transform() : nullptr);
}

// Finds the nearest hit, and leaves `hit` untouched when there is none. Fractions are scaled back
// to the segment: from x = 0 to x = 10, a fraction of 0.3 gives the point x = 3 and a distance of
// 3.
bool BulletWorld::Raycast(const Vec3& from, const Vec3& to, const QueryFilter& filter,
                          RaycastHit& hit) const {
    const btVector3 a = ToBt(from), b = ToBt(to);
    RayCallback cb(a, b, filter, false);
    RayWalk walk(a, b, cb);
    // Goes to the broadphase directly instead of through the world's rayTest, so that RayCallback
    // can choose the test for each shape.
    world_->getBroadphase()->rayTest(a, b, walk);
    if (!cb.hasClosest) return false;
    const RayCallback::Hit& h = cb.closest;
    const float length = math::Distance(from, to);
    FillHit(*h.proxy, h.child, math::Lerp(from, to, h.fraction), FromBt(h.normal), h.fraction * length, hit);
    return true;
}

// Gives the nearest hit of each collider in the order found, not sorted by distance. Earlier
// contents of `hits` are dropped.
void BulletWorld::RaycastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter,
                             std::vector<RaycastHit>& hits) const {
    const btVector3 a = ToBt(from), b = ToBt(to);
    RayCallback cb(a, b, filter, true);
    RayWalk walk(a, b, cb);
    world_->getBroadphase()->rayTest(a, b, walk);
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
    // A temporary object that is not added to the world. It holds the shape at its start pose, so
    // that CastCallback can test for overlaps there.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(from);
    CastCallback cb(*world_, probe, filter, all);
    world_->convexSweepTest(&shape, from, to, cb);
    const float length = (to.getOrigin() - from.getOrigin()).length();
    hits.clear();
    // The callback's list is reused by the next cast on this thread, so its hits are copied out
    // into the caller's list. Without `all` there is one at most.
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
    // Has to come before the test, because OverlapCallback takes a non-empty list as "already
    // found".
    colliders.clear();
    OverlapCallback cb(probe, filter, firstOnly, colliders);
    world_->contactTest(&probe, cb);
}

bool BulletWorld::SweepObstacles(const PhysicsProxy& self, const btTransform& from, const btTransform& to,
                                 SweepHit& hit) const {
    const btCollisionShape* shape = self.object->getCollisionShape();
    // Bullet sweeps convex shapes only, so a compound or mesh reports no obstacle here. The
    // overload below takes a convex shape to sweep in its place.
    if (!shape->isConvex()) return false;
    return SweepObstacles(self, *static_cast<const btConvexShape*>(shape), from, to, hit);
}

bool BulletWorld::SweepObstacles(const PhysicsProxy& self, const btConvexShape& shape,
                                 const btTransform& from, const btTransform& to, SweepHit& hit) const {
    // from and to must lie apart, since a zero move has no direction to compare normals with.
    // `hit` is written only when something is found.
    const btVector3 direction = (to.getOrigin() - from.getOrigin()).normalized();
    ObstacleSweepCallback cb(*this, self, direction);
    world_->convexSweepTest(&shape, from, to, cb);
    if (!cb.found) return false;
    hit = cb.hit;
    return true;
}

// Returns the push as a unit direction and a positive depth: a contact distance of -0.05 gives
// 0.05. It covers the single deepest contact, so others may remain after moving by it. Mere
// touching returns false and leaves the outputs as they were.
bool BulletWorld::DeepestPenetration(PhysicsProxy& self, Vec3& pushDirection, float& depth) {
    PenetrationCallback cb(*this, self);
    world_->contactTest(self.object.get(), cb);
    if (cb.depth >= 0) return false;
    pushDirection = FromBt(cb.push);
    depth = -cb.depth;
    return true;
}

// Tests one given proxy, with no regard to layers, triggers or whether it is in the world, and
// reports just the surface normal. It uses Bullet's own test for the shape, not the exact ones
// that Raycast uses for primitives.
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
