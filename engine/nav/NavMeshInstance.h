// NavMeshInstance: one loaded navigation mesh and its Detour objects: the mesh, the voxel layers
// that obstacles are carved into, and the query object every agent and query shares (main thread
// only). `version` goes up whenever carving rebuilt a tile, which invalidates the polygon
// references agents hold, so they plan again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;
typedef unsigned int dtPolyRef;

namespace engine {

class NavMeshInstance {
public:
    // Polygons a path may cross; longer paths end where the buffer ends (a partial path).
    static constexpr int kMaxPathPolygons = 256;

    // Null, with `error` saying why, when Detour refuses the data. Layers without a ready tile are
    // built into tiles here (the baker relies on that).
    static std::unique_ptr<NavMeshInstance> Create(NavMeshData data, std::string& error);
    ~NavMeshInstance();
    NavMeshInstance(const NavMeshInstance&) = delete;
    NavMeshInstance& operator=(const NavMeshInstance&) = delete;

    const NavMeshParams& params() const { return data_.params; }
    uint64_t version() const { return version_; }
    int polygonCount() const;
    // The current mesh tiles, copied into `data` (the baker stores them so loading skips building).
    void ExportTiles(NavMeshData& data) const;

    // Carving. A box centred at `center` with `halfExtents` (metres), turned `yawRadians` about Y.
    // Returns 0 when refused (too many obstacles). Changes take effect at the next Flush.
    uint32_t AddBoxObstacle(const Vec3& center, const Vec3& halfExtents, float yawRadians);
    void RemoveObstacle(uint32_t obstacle);
    // Rebuilds every tile touched by obstacle changes; true when a tile changed.
    bool Flush();

    // The polygon nearest to `point` within the box `halfExtents` that `filter` lets through; false
    // when there is none.
    bool FindNearest(const Vec3& point, const Vec3& halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                     Vec3& nearest) const;
    // A filter letting the areas of `areaMask` through, valid until the next call.
    const dtQueryFilter& MaskFilter(int32_t areaMask) const;
    // The nearest point of the mesh within `maxDistance` (a sphere, metres) in the areas of
    // `areaMask`.
    bool SamplePosition(const Vec3& point, float maxDistance, int32_t areaMask, NavMeshHit& hit) const;

    // Plans from `start` on polygon `startRef` to `end` on `endRef`: the polygons go into pathBuffer()
    // and their count is returned (0: no path). `pathEnd` is `end`, or on a partial path the
    // reachable point nearest to it.
    int FindPath(dtPolyRef startRef, const Vec3& start, dtPolyRef endRef, const Vec3& end,
                 const dtQueryFilter& filter, Vec3& pathEnd, bool& partial);

    dtNavMesh& detour() { return *navMesh_; }
    dtNavMeshQuery& query() { return *query_; }
    // Scratch space for one path at a time (kMaxPathPolygons).
    dtPolyRef* pathBuffer() { return pathBuffer_.get(); }

private:
    NavMeshInstance() = default;
    struct Parts;

    NavMeshData data_;
    std::unique_ptr<Parts> parts_;
    dtNavMesh* navMesh_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtPolyRef[]> pathBuffer_;
    uint64_t version_ = 1;
    bool dirty_ = false;
    int queuedRequests_ = 0;  // obstacle requests not yet taken up by a flush
};

// The query filter for an area mask (bit i lets area i through; -1 lets every area through).
void SetAreaMask(dtQueryFilter& filter, int32_t areaMask);

}  // namespace engine
