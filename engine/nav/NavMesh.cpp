/*
 * Answers one-off queries against whatever mesh the current navigation system holds. A path query
 * snaps both ends to the mesh, searches a chain of polygons between them, then pulls that chain
 * tight into corner points. The polygon chain passes through a buffer owned by the mesh instance,
 * so the search and the straightening must run back to back.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMeshInstance.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {

// How far from the mesh (metres, as a box's half sizes) a path's ends may lie.
const Vec3 kEndReach(2.0f, 2.0f, 2.0f);
constexpr int kMaxCorners = 256;

// Null both without a navigation system and when the system has no mesh; callers test this one
// pointer.
NavMeshInstance* Loaded() {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav ? nav->mesh() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int32_t areaMask) {
    hit = NavMeshHit{};
    NavMeshInstance* mesh = Loaded();
    return mesh && mesh->SamplePosition(sourcePosition, maxDistance, areaMask, hit);
}

int NavMesh::GetAreaFromName(std::string_view areaName) {
    NavigationSystem* nav = NavigationSystem::Current();
    // Area names also resolve with no navigation system running, from settings loaded directly.
    if (nav) return nav->settings().AreaIndex(areaName);
    return NavSettings::Load().AreaIndex(areaName);
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int32_t areaMask, NavMeshPath& path) {
    // Reset first, so that each early return leaves an invalid, empty path, not the caller's
    // previous one.
    path.status = NavMeshPathStatus::PathInvalid;
    path.corners.clear();
    NavMeshInstance* mesh = Loaded();
    if (!mesh) return false;
    const dtQueryFilter& filter = mesh->MaskFilter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end, pathEnd;
    if (!mesh->FindNearest(source, kEndReach, filter, startRef, start) ||
        !mesh->FindNearest(target, kEndReach, filter, endRef, end))
        return false;
    bool partial = false;
    const int count = mesh->FindPath(startRef, start, endRef, end, filter, pathEnd, partial);
    if (count == 0) return false;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // Aims at `pathEnd`, not `end`: a partial path stops short of the target's polygon.
    if (dtStatusFailed(mesh->query().findStraightPath(&start.x, &pathEnd.x, mesh->pathBuffer(), count,
                                                      corners, nullptr, nullptr, &cornerCount, kMaxCorners)))
        return false;
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
