// BulletWorld: the Bullet side of the physics world (engine/physics internals; includes Bullet).
// It owns Bullet's world and every proxy, decides which pairs may touch (the layer table, ignored
// collider pairs, "static never meets static"), and runs the scene queries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    const btDiscreteDynamicsWorld& dynamics() const { return *world_; }

    // Proxies live in slots that are reused in order, so a scripted run builds the same world twice.
    PhysicsProxy& NewProxy();
    // Takes the proxy out of Bullet's world first.
    void FreeProxy(PhysicsProxy& proxy);
    PhysicsProxy* At(int32_t slot) const {
        return slot >= 0 && slot < static_cast<int32_t>(slots_.size())
                   ? slots_[static_cast<size_t>(slot)].get()
                   : nullptr;
    }
    const std::vector<std::unique_ptr<PhysicsProxy>>& slots() const { return slots_; }
    // Changes whenever a proxy is made or freed.
    uint64_t slotsVersion() const { return slotsVersion_; }

    void Insert(PhysicsProxy& proxy);
    void Remove(PhysicsProxy& proxy);
    // Takes the proxy out and back in, so Bullet forgets its pairs and asks the filter again.
    void Refilter(PhysicsProxy& proxy);

    bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    void SetIgnored(uint64_t colliderA, uint64_t colliderB, bool ignore);
    bool IsIgnored(uint64_t colliderA, uint64_t colliderB) const;
    bool ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) const;
    // Whether any layer of `a` collides with any layer of `b` (bit sets of layers).
    bool LayerBitsCollide(uint32_t a, uint32_t b) const;
    // The contact rule for two colliders: their own layers collide and the pair is not ignored.
    bool CollidersMeet(const Collider& a, const Collider& b) const;
    // Whether some collider of `a` meets some collider of `b`.
    bool AnyCollidersMeet(const PhysicsProxy& a, const PhysicsProxy& b) const;
    // The layers of a proxy's colliders, as bits.
    static uint32_t LayerBitsOf(const PhysicsProxy& proxy);

    // One Bullet step of exactly `dt` seconds.
    void Step(float dt);

    struct QueryFilter {
        uint32_t layerMask = 0xffffffffu;
        bool triggers = true;
    };
    // Ray from `from` to `to`; distances in the hits are metres from `from`.
    bool Raycast(const Vec3& from, const Vec3& to, const QueryFilter& filter, RaycastHit& hit) const;
    void RaycastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter,
                    std::vector<RaycastHit>& hits) const;
    // `shape` swept from `from` to `to`; with `all`, one hit per collider, else only the nearest.
    void ConvexCast(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                    const QueryFilter& filter, bool all, std::vector<RaycastHit>& hits) const;
    // Colliders that `shape` at `pose` touches or contains; stops at the first with `firstOnly`.
    void Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                 bool firstOnly, std::vector<Collider*>& colliders) const;

    // Character moves: solid obstacles of `self` (the layer table and ignored pairs apply) that the
    // sweep of `self`'s shape runs into while moving towards them.
    struct SweepHit {
        float fraction = 1;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
        const PhysicsProxy* proxy = nullptr;
    };
    bool SweepObstacles(const PhysicsProxy& self, const btTransform& from, const btTransform& to,
                        SweepHit& hit) const;
    // The same with another shape standing in for `self`'s (a walk's raised capsule).
    bool SweepObstacles(const PhysicsProxy& self, const btConvexShape& shape, const btTransform& from,
                        const btTransform& to, SweepHit& hit) const;
    // The deepest penetration of `self` (where it stands now) into a solid obstacle: the direction
    // to push `self` out and how far, metres. False when it overlaps nothing.
    bool DeepestPenetration(PhysicsProxy& self, Vec3& pushDirection, float& depth);
    // A ray against one proxy only; the surface normal where it hits.
    bool RayAgainst(const PhysicsProxy& proxy, const Vec3& from, const Vec3& to, Vec3& normal) const;

private:
    void FillHit(const PhysicsProxy& proxy, int child, const Vec3& point, const Vec3& normal, float distance,
                 RaycastHit& hit) const;

    // Bullet keeps pointers between these: the world goes first, the configuration last.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<PhysicsProxy>> slots_;
    std::vector<int32_t> freeSlots_;  // kept sorted, lowest reused first
    uint64_t slotsVersion_ = 0;
    std::array<uint32_t, 32> layerMasks_;
    std::vector<std::pair<uint64_t, uint64_t>> ignored_;  // sorted collider instance-id pairs
};

}  // namespace engine
