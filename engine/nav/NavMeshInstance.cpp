/*
 * Runs a baked mesh on Detour with three linked objects: a tile cache holding the voxel layers,
 * the mesh made of tiles, and a query object over that mesh. Create sets them up; obstacle calls
 * queue changes in the cache, and Flush rebuilds the affected tiles and raises version_. Queries
 * see the mesh as last rebuilt, so a queued obstacle does not affect them before a flush. Searches
 * share one node pool, path buffer and mask filter, so calls on one instance must not overlap.
 */
#include "engine/nav/NavMeshInstance.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavTileCompressor.h"
#include "engine/nav/NavTileMeshProcess.h"

namespace engine {
namespace {

constexpr int kMaxObstacles = 256;
// Caps the nodes one search may open. A search that runs out ends in a partial path, which
// FindPath then tries to improve.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxRebuildsPerFlush = 256;
// Detour queues at most 64 tiles to rebuild; requests beyond that are marked done with their
// tiles left as they were. An obstacle touches at most 8 tiles, so 8 requests at a time always fit.
constexpr int kMaxQueuedRequests = 8;
// Polygon references are 32 bits: tile bits + polygon bits + at least this many salt bits, which
// tell a rebuilt tile's polygons from the ones it replaced.
constexpr int kSaltBits = 12;

// The number of bits needed to number n things: 1 gives 0, 5 and 8 give 3. n must not exceed 2^31,
// or the shift leaves its range.
int Log2Ceil(unsigned int n) {
    int bits = 0;
    while ((1u << bits) < n)
        ++bits;
    return bits;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The polygon whose nearest point to `center` is nearest in 3-D, among those a box query touches.
class NearestInSphere final : public dtPolyQuery {
public:
    // Make a new object for each query: Detour may deliver the polygons in several batches, so
    // `best` carries over between calls of process and is not reset.
    NearestInSphere(const dtNavMeshQuery& query, const float* center) : query_(query) {
        dtVcopy(center_, center);
    }

    void process(const dtMeshTile* /*tile*/, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, &over))) continue;
            const float d2 = dtVdistSqr(center_, closest);
            // Distances are squared here. On a tie the polygon met first stays, and `ref` remains
            // 0 if none was measured.
            if (d2 < best) {
                best = d2;
                ref = refs[i];
                area = polys[i]->getArea();
                dtVcopy(point, closest);
            }
        }
    }

    float best = FLT_MAX;
    dtPolyRef ref = 0;
    unsigned char area = 0;
    float point[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    float center_[3];
};

}  // namespace

// The tile cache keeps pointers to the allocator, compressor and process, so they must stay at
// fixed addresses for as long as it lives.
struct NavMeshInstance::Parts {
    dtTileCacheAlloc alloc;
    NavTileCompressor compressor;
    NavTileMeshProcess process;
    // Reused by queries that bring only an area mask (a filter is 64 area costs to set up).
    dtQueryFilter maskFilter;
};

void SetAreaMask(dtQueryFilter& filter, int32_t areaMask) {
    // Polygon flags are 16 bits wide, so higher mask bits are dropped. A mask of -1 gives 0xffff
    // and admits polygons with any flag set; 0 admits none.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
}

std::unique_ptr<NavMeshInstance> NavMeshInstance::Create(NavMeshData data, std::string& error) {
    std::unique_ptr<NavMeshInstance> mesh(new NavMeshInstance);
    // Done before any address is taken: Detour gets pointers into data_, so its storage must not
    // grow or be replaced afterwards.
    mesh->data_ = std::move(data);
    mesh->parts_ = std::make_unique<Parts>();
    NavMeshData& d = mesh->data_;
    const NavMeshParams& p = d.params;

    const unsigned int layerCount = static_cast<unsigned int>(d.layers().size());
    const int tileBits = Log2Ceil(layerCount < 1 ? 1 : layerCount);
    // 100 layers need 7 tile bits, leaving min(16, 13) = 13 bits, or 8192 polygons per tile. 4096
    // layers leave exactly 8 bits; one more leaves 7 and is refused.
    const int polyBits = std::min(16, 32 - kSaltBits - tileBits);
    if (polyBits < 8) {
        error = "the mesh has too many tiles (" + std::to_string(layerCount) + ")";
        return nullptr;
    }
    dtNavMeshParams navParams{};
    dtVcopy(navParams.orig, p.origin);
    // The tile side in metres: 64 cells of 0.1 make 6.4. Detour's tileHeight is the extent along
    // z, not upwards.
    navParams.tileWidth = static_cast<float>(p.tileCells) * p.cellSize;
    navParams.tileHeight = navParams.tileWidth;
    navParams.maxTiles = 1 << tileBits;
    navParams.maxPolys = 1 << polyBits;
    mesh->navMesh_ = dtAllocNavMesh();
    if (!mesh->navMesh_ || dtStatusFailed(mesh->navMesh_->init(&navParams))) {
        error = "Detour refused the mesh's parameters";
        return nullptr;
    }

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, p.origin);
    cacheParams.cs = p.cellSize;
    cacheParams.ch = p.cellHeight;
    cacheParams.width = p.tileCells;
    cacheParams.height = p.tileCells;
    cacheParams.walkableHeight = p.agentHeight;
    cacheParams.walkableRadius = p.agentRadius;
    cacheParams.walkableClimb = p.agentMaxClimb;
    cacheParams.maxSimplificationError = p.maxSimplificationError;
    cacheParams.maxTiles = 1 << tileBits;
    cacheParams.maxObstacles = kMaxObstacles;
    mesh->tileCache_ = dtAllocTileCache();
    Parts& parts = *mesh->parts_;
    if (!mesh->tileCache_ || dtStatusFailed(mesh->tileCache_->init(&cacheParams, &parts.alloc,
                                                                   &parts.compressor, &parts.process))) {
        error = "Detour refused the mesh's voxel parameters";
        return nullptr;
    }
    std::vector<dtCompressedTileRef> layerRefs;
    for (const NavMeshData::Piece& layer : d.layers()) {
        dtCompressedTileRef ref = 0;
        // The flags value 0 leaves ownership of the bytes with data_; Detour only points at them.
        if (dtStatusFailed(
                mesh->tileCache_->addTile(d.Bytes(layer), static_cast<int>(layer.size), 0, &ref))) {
            error = "two layers claim the same place";
            return nullptr;
        }
        layerRefs.push_back(ref);
    }
    // With no ready tiles, they are built here from the layers, and ExportTiles can then copy them
    // out. Otherwise the stored tiles are used in place, and the layers wait for obstacles.
    if (d.tiles().empty()) {
        for (dtCompressedTileRef ref : layerRefs) {
            if (dtStatusFailed(mesh->tileCache_->buildNavMeshTile(ref, mesh->navMesh_))) {
                error = "a tile could not be built from its layer";
                return nullptr;
            }
        }
    } else {
        for (const NavMeshData::Piece& tile : d.tiles()) {
            if (dtStatusFailed(
                    mesh->navMesh_->addTile(d.Bytes(tile), static_cast<int>(tile.size), 0, 0, nullptr))) {
                error = "a mesh tile does not fit the mesh";
                return nullptr;
            }
        }
    }
    mesh->query_ = dtAllocNavMeshQuery();
    if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->navMesh_, kMaxSearchNodes))) {
        error = "Detour could not make a query object";
        return nullptr;
    }
    mesh->pathBuffer_ = std::make_unique<dtPolyRef[]>(kMaxPathPolygons);
    return mesh;
}

// Also runs on a half-built mesh when Create fails; Detour's free functions ignore null. data_ and
// parts_ are destroyed after this body, so the memory Detour points at outlives its objects.
NavMeshInstance::~NavMeshInstance() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(tileCache_);
    // Tiles loaded from the file point into data_ and are not freed by Detour; rebuilt ones are.
    dtFreeNavMesh(navMesh_);
}

int NavMeshInstance::polygonCount() const {
    const dtNavMesh& nav = *navMesh_;
    int count = 0;
    // The slot count is rounded up to a power of two, and a layer without walkable polygons yields
    // no tile, so some slots may have no header.
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Copies the tiles as they stand, including any rebuilt around obstacles. `data` must not be this
// instance's own data_, since appending could move the bytes being copied.
void NavMeshInstance::ExportTiles(NavMeshData& data) const {
    const dtNavMesh& nav = *navMesh_;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (tile && tile->header && tile->dataSize > 0)
            data.AddTile(tile->data, static_cast<size_t>(tile->dataSize));
    }
}

// Queues a box and returns its handle for RemoveObstacle, or 0 if a number is not finite or Detour
// refuses it, for example with all kMaxObstacles slots taken.
uint32_t NavMeshInstance::AddBoxObstacle(const Vec3& center, const Vec3& halfExtents, float yawRadians) {
    if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(yawRadians)) return 0;
    // The ninth request first flushes the eight before it, which touch at most 8 * 8 = 64 tiles,
    // just what Detour can queue.
    if (queuedRequests_ >= kMaxQueuedRequests) Flush();
    dtObstacleRef ref = 0;
    if (dtStatusFailed(tileCache_->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref))) return 0;
    ++queuedRequests_;
    dirty_ = true;
    return ref;
}

void NavMeshInstance::RemoveObstacle(uint32_t obstacle) {
    // 0 is what a failed AddBoxObstacle returns, so callers may pass it on without a test.
    if (!obstacle) return;
    if (queuedRequests_ >= kMaxQueuedRequests) Flush();
    if (dtStatusFailed(tileCache_->removeObstacle(obstacle))) return;
    ++queuedRequests_;
    dirty_ = true;
}

// Returns false, with version_ unchanged, when no request or rebuild is pending.
bool NavMeshInstance::Flush() {
    if (!dirty_) return false;
    // The first update takes every queued request into its rebuild list.
    queuedRequests_ = 0;
    bool upToDate = false;
    bool failed = false;
    // Each call rebuilds one tile. A bound keeps one frame from taking too long; what is left is
    // done at the next flush.
    for (int i = 0; i < kMaxRebuildsPerFlush && !upToDate; ++i) {
        // A failure does not end the loop: Detour has already taken that tile off its list, so the
        // remaining ones still get their turn and one warning covers them all.
        if (dtStatusFailed(tileCache_->update(0, navMesh_, &upToDate))) failed = true;
    }
    dirty_ = !upToDate;
    if (failed)
        Log::Warning("[NavMesh] a tile could not be rebuilt around an obstacle; it is left without a mesh");
    // Raised even after a failure. Replacing a tile changes its salt, so polygon references
    // obtained earlier may no longer be valid.
    ++version_;
    return true;
}

bool NavMeshInstance::FindNearest(const Vec3& point, const Vec3& halfExtents, const dtQueryFilter& filter,
                                  dtPolyRef& ref, Vec3& nearest) const {
    ref = 0;
    if (!Finite(point)) return false;
    float found[3];
    // Detour reports success even when the box holds no polygon and shows it by a zero reference,
    // hence the second test. `nearest` is left untouched on failure.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, found)) || !ref) {
        ref = 0;
        return false;
    }
    nearest = Vec3(found[0], found[1], found[2]);
    return true;
}

// Leaves the polygons in pathBuffer_ and returns their count, or 0 on failure; the next call
// overwrites them. When the goal cannot be reached, it searches twice: once towards `end`, then to
// the best polygon the first search found.
int NavMeshInstance::FindPath(dtPolyRef startRef, const Vec3& start, dtPolyRef endRef, const Vec3& end,
                              const dtQueryFilter& filter, Vec3& pathEnd, bool& partial) {
    int count = 0;
    dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter, pathBuffer_.get(), &count,
                                       kMaxPathPolygons);
    if (dtStatusFailed(status) || count <= 0) return 0;
    // Comparing the last polygon also catches a path cut short because it did not fit the buffer.
    partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || pathBuffer_[count - 1] != endRef;
    pathEnd = end;
    if (!partial) return count;
    // Detour's partial path ends where its search came nearest by its own estimate, which need not
    // be the reachable point nearest to `end`. The search visited every polygon it could reach
    // (within its node budget): take the one that truly comes nearest, and go there.
    const dtNodePool& nodes = *query_->getNodePool();
    dtPolyRef bestRef = 0;
    float best = FLT_MAX;
    float bestPoint[3] = {0, 0, 0};
    // This scan must precede the second findPath, which clears the pool. Node indices start at 1,
    // as Detour uses 0 for none.
    for (int i = 1; i <= nodes.getNodeCount(); ++i) {
        const dtNode* node = nodes.getNodeAtIdx(static_cast<unsigned int>(i));
        if (!node || !node->id) continue;
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(node->id, &end.x, closest, nullptr))) continue;
        const float d2 = dtVdistSqr(closest, &end.x);
        if (d2 < best) {
            best = d2;
            bestRef = node->id;
            dtVcopy(bestPoint, closest);
        }
    }
    // The buffer still holds the first path here, so its count is valid.
    if (!bestRef) return count;
    int direct = 0;
    status = query_->findPath(startRef, bestRef, &start.x, bestPoint, &filter, pathBuffer_.get(), &direct,
                              kMaxPathPolygons);
    // The second search has reused the buffer, so the first path is gone and cannot serve as a
    // fallback.
    if (dtStatusFailed(status) || direct <= 0) return 0;
    pathEnd = Vec3(bestPoint[0], bestPoint[1], bestPoint[2]);
    // The second path can stop short as well. The goal then moves to the point nearest `end` on
    // the last polygon actually held, so that pathEnd matches the buffer.
    if (pathBuffer_[direct - 1] != bestRef) {
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(pathBuffer_[direct - 1], &end.x, closest, nullptr)))
            pathEnd = Vec3(closest[0], closest[1], closest[2]);
    }
    return direct;
}

// Returns the one shared filter: the next call changes it for anyone still holding the reference.
const dtQueryFilter& NavMeshInstance::MaskFilter(int32_t areaMask) const {
    SetAreaMask(parts_->maskFilter, areaMask);
    return parts_->maskFilter;
}

bool NavMeshInstance::SamplePosition(const Vec3& point, float maxDistance, int32_t areaMask,
                                     NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused too. A distance of 0 is allowed and accepts
    // only a point lying exactly on the mesh.
    if (!Finite(point) || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
    const dtQueryFilter& filter = MaskFilter(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestInSphere nearest(*query_, &point.x);
    query_->queryPolygons(&point.x, extents, &filter, &nearest);
    // The box query reaches into the box's corners; only the sphere counts.
    if (!nearest.ref || nearest.best > maxDistance * maxDistance) return false;
    hit.position = Vec3(nearest.point[0], nearest.point[1], nearest.point[2]);
    hit.distance = std::sqrt(nearest.best);
    // Turns the area number into its bit: area 3 gives 8.
    hit.mask = static_cast<int32_t>(1u << nearest.area);
    hit.hit = true;
    return true;
}

}  // namespace engine
