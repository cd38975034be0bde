// NavMeshBuilder: bakes a navigation mesh from world-space triangles with Recast, tile by tile,
// for the agent in the settings: floors no steeper than maxSlope, steps up to maxClimb, at least
// the agent's height free above, kept the agent's radius away from walls.
//
//   NavBakeGeometry geometry = NavSceneGeometry::Collect(layerMask);
//   std::string error;
//   std::optional<NavMeshData> mesh = NavMeshBuilder::Build(geometry, settings, error);
#pragma once

#include <optional>
#include <string>

#include "engine/nav/NavBakeGeometry.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSettings.h"

namespace engine {

struct NavBakeStats {
    int tilesX = 0, tilesZ = 0;
    int layers = 0;        // voxel layers (a tile holds one per floor above another)
    int polygons = 0;      // walkable polygons
    size_t triangles = 0;  // input triangles
};

class NavMeshBuilder {
public:
    // Null, with `error`, when there is nothing to bake or Recast fails.
    static std::optional<NavMeshData> Build(const NavBakeGeometry& geometry, const NavSettings& settings,
                                            std::string& error, NavBakeStats* stats = nullptr);
};

}  // namespace engine
