// NavMesh: queries on the loaded navigation mesh, and the named areas.
//
//   NavMeshHit hit;
//   if (NavMesh::SamplePosition(wanted, hit, 2.0f, 1 << NavMesh::GetAreaFromName("Walkable")))
//       agent->SetDestination(hit.position);
//
// Area masks hold one bit per area (bit i for area i); AllAreas lets every area through. Distances
// are metres. Without a loaded mesh every query finds nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    static constexpr int32_t AllAreas = -1;

    // The point of the mesh nearest to `sourcePosition`, in the areas of `areaMask`, only when it
    // lies within `maxDistance` of it (a sphere, not a box). False, with `hit.hit` false, otherwise.
    static bool SamplePosition(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int32_t areaMask);
    // The index of the area named `areaName` in the project's settings, or -1 when there is none.
    static int GetAreaFromName(std::string_view areaName);
    // A path from near `source` to near `target` over the areas of `areaMask`. True for a complete
    // or partial path; false (status PathInvalid, no corners) when either end is off the mesh.
    static bool CalculatePath(const Vec3& source, const Vec3& target, int32_t areaMask, NavMeshPath& path);
};

}  // namespace engine
