// Physics: scene queries and the simulation's global settings.
//
//   RaycastHit hit;
//   if (Physics::Raycast(eye, forward, hit, 3.0f, LayerMask::GetMask({"Interactable", "Door"})))
//       Use(hit.collider);
//   for (Collider* c : Physics::OverlapSphere(pos, 2.0f, LayerMask::GetMask({"Player"}))) ...
//
// Distances are metres, directions need not be unit length (zero ones hit nothing). A collider
// that already contains a query's starting point (or overlaps the starting sphere or capsule of a
// cast) is not reported by that query. Queries see the simulation as of the last fixed step, plus
// every Transform moved and every layer changed since (synchronised before the query). Infinite
// distances mean 100 km. Boxes, spheres and capsules are hit exactly; meshes only from the front.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction : int32_t {
    UseGlobal = 0,  // as Physics::queriesHitTriggers() says
    Ignore = 1,     // triggers are never reported
    Collide = 2,    // triggers are reported
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = LayerMask::kEverything;
    static constexpr uint32_t kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr float kInfinity = INFINITY;

    // The nearest hit along the ray.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hit on the segment from `start` to `end`.
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere of `radius` swept from `origin`; hit.distance is how far its centre travelled.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Vec3& origin, float radius, const Vec3& direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `hits` (cleared first): a caller that keeps its list allocates nothing per call.
    static void SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                              std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                              uint32_t layerMask = kDefaultRaycastLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule whose cap centres are `point0` and `point1`, swept along `direction`.
    static bool CapsuleCast(const Vec3& point0, const Vec3& point1, float radius, const Vec3& direction,
                            RaycastHit& hit, float maxDistance = kInfinity,
                            uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(
        const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `colliders` (cleared first), allocating nothing once it has grown.
    static void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                              uint32_t layerMask = kAllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(
        const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The 32x32 layer table: whether objects on layers a and b collide (and see each other's triggers).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Stops (or restores) contacts between two particular colliders.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // Metres per second squared; (0, -9.81, 0) at start.
    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
    // Whether queries report triggers under QueryTriggerInteraction::UseGlobal; true at start.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Moves every collider to where its Transform is now. Queries and fixed steps do it themselves.
    static void SyncTransforms();
};

}  // namespace engine
