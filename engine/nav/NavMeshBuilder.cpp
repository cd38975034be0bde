/*
 * Bakes level geometry into navigation data in two stages. Triangles and solid bodies are first
 * voxelised tile by tile, and each tile's walkable floors are stored as compressed layers. A mesh
 * instance is then created from those layers and its finished polygon tiles are exported into the
 * same data, so the layers must be complete before that stage starts. One Recast configuration,
 * derived from the agent and voxel settings, is shared by the tiles; each tile works on a copy
 * with its own horizontal bounds. A failure in any tile abandons the whole bake and passes a
 * message back through `error`.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/nav/NavMeshInstance.h"
#include "engine/nav/NavTileCompressor.h"

namespace engine {
namespace {

// Contour simplification: how far (in cells) a polygon edge may stray from the voxel outline.
constexpr float kMaxSimplificationError = 1.3f;

// Recast's objects must go back through Recast's own free functions; with these deleters that also
// happens on the early error returns.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// A triangle's extent on the ground plane. Height is left out because a tile spans the level's
// full height.
struct TriangleBounds {
    float minX, minZ, maxX, maxZ;
};

// Rasterises the triangles that reach into one tile (with its border) and adds the tile's voxel
// layers to `data`.
bool BakeTile(rcContext& ctx, const rcConfig& base, int tx, int tz, const NavBakeGeometry& geometry,
              const std::vector<TriangleBounds>& bounds, const std::vector<unsigned char>& areas,
              NavTileCompressor& compressor, NavMeshData& data, std::string& error) {
    // Only x and z change in the copy; the y range stays the whole level's, so voxel heights mean
    // the same in each tile. With origin 0, 48 cells of 0.3 m and a border of 5 cells, tile 1
    // covers 14.4 to 28.8 and its box runs from 12.9 to 30.3.
    rcConfig cfg = base;
    const float tileSize = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = data.params.origin[0] + static_cast<float>(tx) * tileSize - border;
    cfg.bmin[2] = data.params.origin[2] + static_cast<float>(tz) * tileSize - border;
    cfg.bmax[0] = data.params.origin[0] + static_cast<float>(tx + 1) * tileSize + border;
    cfg.bmax[2] = data.params.origin[2] + static_cast<float>(tz + 1) * tileSize + border;

    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    const std::vector<int>& all = geometry.triangles();
    for (size_t i = 0; i < bounds.size(); ++i) {
        const TriangleBounds& b = bounds[i];
        // The comparisons are strict, so a triangle that just touches the box is kept. One that
        // crosses several tiles is voxelised in each of them.
        if (b.maxX < cfg.bmin[0] || b.minX > cfg.bmax[0] || b.maxZ < cfg.bmin[2] || b.minZ > cfg.bmax[2])
            continue;
        tris.insert(tris.end(), {all[3 * i], all[3 * i + 1], all[3 * i + 2]});
        triAreas.push_back(areas[i]);
    }
    // A tile that no triangle reaches succeeds without layers, and the solids are not looked at
    // for it.
    if (tris.empty()) return true;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for a tile's voxels";
        return false;
    }
    const std::vector<float>& verts = geometry.vertices();
    // The whole vertex array is passed because `tris` still holds indices into the full geometry;
    // only the triangle list was narrowed to this tile.
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              triAreas.data(), static_cast<int>(triAreas.size()), *solid,
                              cfg.walkableClimb)) {
        error = "the triangles could not be voxelised";
        return false;
    }
    // Fill the solids, so that nothing stands inside a box.
    for (const NavBakeGeometry::Solid& body : geometry.solids()) {
        if (body.max.x < cfg.bmin[0] || body.min.x > cfg.bmax[0] || body.max.z < cfg.bmin[2] ||
            body.min.z > cfg.bmax[2] || body.max.y < cfg.bmin[1] || body.min.y > cfg.bmax[1])
            continue;
        // Range of columns under the body, clamped to the grid. With the box starting at 12.9 and
        // 0.3 m cells, a body from 10.0 to 14.0 gives floor(-9.67) = -10, raised to 0, and
        // floor(3.67) = 3, so columns 0 to 3.
        const int x0 = std::max(0, static_cast<int>(std::floor((body.min.x - cfg.bmin[0]) / cfg.cs)));
        const int x1 =
            std::min(cfg.width - 1, static_cast<int>(std::floor((body.max.x - cfg.bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((body.min.z - cfg.bmin[2]) / cfg.cs)));
        const int z1 =
            std::min(cfg.height - 1, static_cast<int>(std::floor((body.max.z - cfg.bmin[2]) / cfg.cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                float bottom = 0, top = 0;
                // Sampled at the column's centre; where there is no span at that point the column
                // stays as it was.
                if (!body.VerticalSpan(cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs,
                                       cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs, bottom, top))
                    continue;
                // Voxel heights as the triangles' rasterisation rounds them, so the tops merge.
                const int low = std::clamp(static_cast<int>(std::floor((bottom - cfg.bmin[1]) / cfg.ch)), 0,
                                           RC_SPAN_MAX_HEIGHT);
                // Rounded outward and at least one voxel thick. With the floor at 0 and 0.2 m
                // voxels, a span from 0.5 to 1.1 becomes 2 to 6.
                const int high = std::clamp(static_cast<int>(std::ceil((top - cfg.bmin[1]) / cfg.ch)),
                                            low + 1, RC_SPAN_MAX_HEIGHT);
                // The fill itself is not walkable. When spans merge with tops within
                // `walkableClimb`, Recast keeps the higher area value, so a walkable triangle on
                // top of the body stays walkable.
                if (!rcAddSpan(&ctx, *solid, x, z, static_cast<unsigned short>(low),
                               static_cast<unsigned short>(high), RC_NULL_AREA, cfg.walkableClimb)) {
                    error = "out of memory for a tile's voxels";
                    return false;
                }
            }
        }
    }
    // The filters need the finished heightfield, solids included, since they compare neighbouring
    // spans and the clearance above them. The first can make low obstacles walkable again, so it
    // runs before the two that take away ledges and spaces too low for the agent.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    // Erosion pulls the walkable area back from walls and drops by the agent's radius, so that the
    // agent can be treated as a point on what remains.
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        error = "a tile's walkable area could not be built";
        return false;
    }
    // The compact form holds what the layers need, so the larger heightfield is released before
    // more memory is taken.
    solid.reset();
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers)) {
        error = "a tile's floors could not be split into layers";
        return false;
    }
    // One stored layer per floor, so that storeys above each other in a tile stay separate.
    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour's tile y is the second ground axis, which is world z here; `miny` and `maxy`
        // below follow the same convention.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* bytes = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &bytes, &size))) {
            error = "a voxel layer could not be stored";
            return false;
        }
        data.AddLayer(bytes, static_cast<size_t>(size));
        // Detour allocated the buffer, so it is returned with `dtFree`, not `delete`.
        dtFree(bytes);
    }
    return true;
}

}  // namespace

// Returns nothing on failure, with no partial data handed out. The configuration and level bounds
// come first, because the tile grid, the slope marking and the baking all depend on them.
std::optional<NavMeshData> NavMeshBuilder::Build(const NavBakeGeometry& geometry, const NavSettings& settings,
                                                 std::string& error, NavBakeStats* stats) {
    if (geometry.empty()) {
        error = "there is no geometry to bake";
        return std::nullopt;
    }
    const NavAgentSettings& agent = settings.agent;
    const NavVoxelSettings& voxels = settings.voxels;
    const std::vector<float>& verts = geometry.vertices();
    const int vertCount = static_cast<int>(verts.size() / 3);

    rcConfig cfg{};
    cfg.cs = voxels.cellSize;
    cfg.ch = voxels.cellHeight;
    cfg.walkableSlopeAngle = agent.maxSlope;
    // Each rounding errs toward the cautious side: height and radius up, climb down. With 0.2 m
    // voxel height and 0.3 m cells, a height of 1.9 gives 10 voxels, a climb of 0.5 gives 2 and a
    // radius of 0.5 gives 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(agent.height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(agent.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(agent.radius / cfg.cs));
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = voxels.tileCells;
    // The border lets erosion near a tile's edge see the neighbouring geometry, so adjacent tiles
    // agree along their seam. A radius of 2 cells gives a border of 5, and a 48-cell tile is
    // voxelised 58 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    // Layer headers store widths and cell positions in single bytes, and Recast needs at least 3
    // voxels of walkable height.
    if (cfg.width > 255 || cfg.walkableHeight < 3) {
        error = "the voxel settings do not fit the agent";
        return std::nullopt;
    }
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);

    NavMeshData data;
    NavMeshParams& p = data.params;
    dtVcopy(p.origin, cfg.bmin);
    p.cellSize = cfg.cs;
    p.cellHeight = cfg.ch;
    p.tileCells = cfg.tileSize;
    // Rounded up, so a partly filled last tile is still baked: 100 cells with 48-cell tiles give
    // 147 / 48 = 3.
    p.tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    p.tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    p.agentRadius = agent.radius;
    p.agentHeight = agent.height;
    p.agentMaxClimb = agent.maxClimb;
    // The tile bake stops at voxel layers and traces no contours, so the tolerance is handed on
    // with the data.
    p.maxSimplificationError = kMaxSimplificationError;
    if (p.tilesX > 4096 || p.tilesZ > 4096) {
        error = "the level is too large for its cell size";
        return std::nullopt;
    }

    const std::vector<int>& tris = geometry.triangles();
    const int triCount = static_cast<int>(geometry.triangleCount());
    // Triangles start as not walkable, and the marking below changes those within the slope limit.
    // Steep ones are still voxelised, as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount,
                            areas.data());
    // Worked out once, as each tile tests the full triangle list against its box.
    std::vector<TriangleBounds> bounds(static_cast<size_t>(triCount));
    for (int i = 0; i < triCount; ++i) {
        TriangleBounds& b = bounds[static_cast<size_t>(i)];
        // Starts inside out, so the first vertex sets all four sides.
        b = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[3 * static_cast<size_t>(tris[3 * i + k])];
            b.minX = std::min(b.minX, v[0]);
            b.maxX = std::max(b.maxX, v[0]);
            b.minZ = std::min(b.minZ, v[2]);
            b.maxZ = std::max(b.maxZ, v[2]);
        }
    }

    NavTileCompressor compressor;
    for (int tz = 0; tz < p.tilesZ; ++tz) {
        for (int tx = 0; tx < p.tilesX; ++tx) {
            if (!BakeTile(ctx, cfg, tx, tz, geometry, bounds, areas, compressor, data, error))
                return std::nullopt;
        }
    }
    // Build the mesh tiles once here, the way the game rebuilds them around obstacles, and store them.
    std::unique_ptr<NavMeshInstance> built = NavMeshInstance::Create(data, error);
    if (!built) return std::nullopt;
    built->ExportTiles(data);
    // Filled only after a successful bake; a null `stats` skips it.
    if (stats) {
        stats->tilesX = p.tilesX;
        stats->tilesZ = p.tilesZ;
        stats->layers = static_cast<int>(data.layers().size());
        stats->polygons = built->polygonCount();
        stats->triangles = geometry.triangleCount();
    }
    return data;
}

}  // namespace engine
