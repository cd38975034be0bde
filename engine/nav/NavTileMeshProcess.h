// NavTileMeshProcess: gives the polygons of every tile built from voxel layers their area and flags.
// Walkable voxels become the area "Walkable" (index 0); a polygon's flags hold the bit of its area,
// so an area mask filters queries directly (NavMesh::AllAreas lets every polygon through).
#pragma once

#include <DetourTileCache.h>

namespace engine {

class NavTileMeshProcess final : public dtTileCacheMeshProcess {
public:
    static constexpr unsigned char kWalkableArea = 0;

    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

}  // namespace engine
