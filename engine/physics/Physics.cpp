/*
 * Answers spatial queries and forwards physics settings to the current PhysicsWorld. A query
 * prepares the world, turns its arguments into a Bullet shape or segment plus a filter, and lets
 * BulletWorld do the test; queries that return several ray or cast hits sort them by distance.
 * Shape casts share Cast, and the single-hit ones among them borrow a per-thread list. With no
 * current world, queries find nothing, setters have no effect and getters return fixed defaults.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// What "infinitely far" means to a query, metres.
constexpr float kFar = 100000.0f;
// Floor for query radii, so that a zero radius still gives Bullet a shape with some size: 0.1 mm.
constexpr float kMinRadius = 1e-4f;

// Queries get the world through here, so Prepare has run before Bullet is asked. Null when there
// is no current world, which each caller must check.
PhysicsWorld* Ready() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world) world->Prepare();
    return world;
}

float Reach(float maxDistance) {
    // Written as a negated comparison so that NaN gives 0 as well as zero and negative distances.
    // Infinity is cut to kFar, which keeps the end point of the cast finite.
    if (!(maxDistance > 0)) return 0;
    return std::min(maxDistance, kFar);
}

BulletWorld::QueryFilter Filter(const PhysicsWorld& world, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    // UseGlobal defers to the world's setting; Collide includes triggers whatever that setting is.
    const bool hit = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers());
    return {layerMask, hit};
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Equal distances are ordered by instance id, so ties come out the same way each time.
        // Every hit must carry a collider.
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
}

btTransform At(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0)) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// The rotation that turns unit vector `from` onto unit vector `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const float d = glm::dot(from, to);
    if (d > 0.99999f) return Quat(1, 0, 0, 0);
    // For opposite vectors the cross product and 1 + d both approach zero, leaving nothing to
    // normalize. A half turn about X reverses `from` only when it is perpendicular to X, which
    // holds for the Y axis that CapsuleBetween passes.
    if (d < -0.99999f) return Quat(0, 1, 0, 0);  // half a turn about X
    const Vec3 axis = glm::cross(from, to);
    // (1 + d, cross) points along the half-angle quaternion, so normalizing it is enough and no
    // trigonometry is needed. From Y to X, d is 0 and the cross product is (0, 0, -1), giving
    // (0.707, 0, 0, -0.707): a quarter turn about -Z.
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

// A capsule with cap centres p0 and p1, centred between them, its axis along Y of `rotation`.
btCapsuleShape CapsuleBetween(const Vec3& p0, const Vec3& p1, float radius, Vec3& center, Quat& rotation) {
    const Vec3 axis = p1 - p0;
    const float length = math::Magnitude(axis);
    center = (p0 + p1) * 0.5f;
    rotation = length > 1e-6f ? FromToRotation(Vec3(0, 1, 0), axis / length) : Quat(1, 0, 0, 0);
    // Bullet measures a capsule's height between its cap centres, so the length goes in without
    // the radii: centres 1 m apart with radius 0.5 make a capsule 2 m end to end. Coinciding
    // points give height 0, in effect a sphere.
    return btCapsuleShape(std::max(radius, kMinRadius), length);
}

// The hits of a cast that answers one of them, kept between calls.
std::vector<RaycastHit>& HitScratch() {
    // One list per thread, so its capacity is reused from call to call. The next single-hit cast
    // on the thread overwrites it, so callers copy their hit out before returning.
    static thread_local std::vector<RaycastHit> hits;
    return hits;
}

bool Cast(const btConvexShape& shape, const Vec3& origin, const Quat& rotation, const Vec3& direction,
          float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers, bool all,
          std::vector<RaycastHit>& hits) {
    // Cleared before any early return, so a rejected cast leaves an empty list and not the
    // previous call's hits.
    hits.clear();
    PhysicsWorld* world = Ready();
    const Vec3 dir = math::Normalized(direction);
    const float reach = Reach(maxDistance);
    if (!world || dir == Vec3(0.0f) || reach <= 0) return false;
    // Both ends use the same rotation: the shape slides without turning. Only the length of
    // `reach` counts, not that of `direction`.
    world->bullet().ConvexCast(shape, At(origin, rotation), At(origin + dir * reach, rotation),
                               Filter(*world, layerMask, triggers), all, hits);
    // Sorting puts the nearest hit first, which the single-hit casts rely on when they take
    // front().
    SortByDistance(hits);
    return !hits.empty();
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = Ready();
    const Vec3 dir = math::Normalized(direction);
    const float reach = Reach(maxDistance);
    // On this early exit `hit` is left as the caller passed it.
    if (!world || dir == Vec3(0.0f) || reach <= 0) return false;
    // A direction of (0, 0, 10) with maxDistance 5 ends 5 m away, since the direction is
    // normalized first.
    return world->bullet().Raycast(origin, origin + dir * reach, Filter(*world, layerMask, triggers), hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // Raycast normalizes the difference, so the segment's length is passed separately as the
    // reach. Coinciding points give reach 0 and therefore no hit; a segment longer than kFar is
    // cut there.
    return Raycast(start, end - start, hit, math::Distance(start, end), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = Ready();
    const Vec3 dir = math::Normalized(direction);
    const float reach = Reach(maxDistance);
    if (!world || dir == Vec3(0.0f) || reach <= 0) return hits;
    world->bullet().RaycastAll(origin, origin + dir * reach, Filter(*world, layerMask, triggers), hits);
    SortByDistance(hits);
    return hits;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    const btSphereShape sphere(std::max(radius, kMinRadius));
    std::vector<RaycastHit>& hits = HitScratch();
    if (!Cast(sphere, origin, Quat(1, 0, 0, 0), direction, maxDistance, layerMask, triggers, false, hits))
        return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    const btSphereShape sphere(std::max(radius, kMinRadius));
    std::vector<RaycastHit> hits;
    // The result can be ignored: when Cast returns false the list is empty.
    Cast(sphere, origin, Quat(1, 0, 0, 0), direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

void Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                            std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
    const btSphereShape sphere(std::max(radius, kMinRadius));
    // Cast clears the caller's list but keeps its capacity, so a list reused across calls seldom
    // needs to allocate.
    Cast(sphere, origin, Quat(1, 0, 0, 0), direction, maxDistance, layerMask, triggers, true, hits);
}

bool Physics::CapsuleCast(const Vec3& point0, const Vec3& point1, float radius, const Vec3& direction,
                          RaycastHit& hit, float maxDistance, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    Vec3 center;
    Quat rotation;
    // Fills `center` and `rotation` as well, so it must run before Cast, which sweeps the capsule
    // from its midpoint.
    const btCapsuleShape capsule = CapsuleBetween(point0, point1, radius, center, rotation);
    std::vector<RaycastHit>& hits = HitScratch();
    if (!Cast(capsule, center, rotation, direction, maxDistance, layerMask, triggers, false, hits))
        return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> colliders;
    OverlapSphere(center, radius, colliders, layerMask, triggers);
    return colliders;
}

void Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    colliders.clear();
    PhysicsWorld* world = Ready();
    // Rejects negative and NaN radii; zero passes and is raised to kMinRadius. `colliders` is
    // already cleared, so a rejected call leaves it empty.
    if (!world || !(radius >= 0)) return;
    const btSphereShape sphere(std::max(radius, kMinRadius));
    world->bullet().Overlap(sphere, At(center), Filter(*world, layerMask, triggers), false, colliders);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                               uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> colliders;
    PhysicsWorld* world = Ready();
    if (!world || !(radius >= 0)) return colliders;
    Vec3 center;
    Quat rotation;
    const btCapsuleShape capsule = CapsuleBetween(point0, point1, radius, center, rotation);
    world->bullet().Overlap(capsule, At(center, rotation), Filter(*world, layerMask, triggers), false,
                            colliders);
    return colliders;
}

bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* world = Ready();
    if (!world || !(radius >= 0)) return false;
    const btSphereShape sphere(std::max(radius, kMinRadius));
    // The world's scratch list: a ground probe each frame allocates nothing.
    std::vector<Collider*>& colliders = world->scratchColliders();
    world->bullet().Overlap(sphere, At(center), Filter(*world, layerMask, triggers), true, colliders);
    // The answer is taken before the list is cleared; clearing hands the shared scratch list back
    // empty and without pointers to colliders that may later be destroyed.
    const bool any = !colliders.empty();
    colliders.clear();
    return any;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->IgnoreLayerCollision(layerA, layerB, ignore);
    } else {
        Log::Warning("[Physics] IgnoreLayerCollision needs a running engine; ignored");
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world no pair counts as ignored.
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->GetIgnoreCollision(a, b);
}

Vec3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // With no world the answer is fixed, and SetGravity stores nothing: setting (0, -5, 0) then
    // still reads back as (0, -9.81, 0).
    return world ? world->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // Reads as true without a world, even after SetQueriesHitTriggers(false), which is dropped in
    // that case.
    return !world || world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
