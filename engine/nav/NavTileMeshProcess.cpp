#include "engine/nav/NavTileMeshProcess.h"

#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

namespace engine {

void NavTileMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                 unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // The bake marks only walkable voxels; anything else that reaches here is walkable too.
        polyAreas[i] = kWalkableArea;
        polyFlags[i] = static_cast<unsigned short>(1u << kWalkableArea);
    }
}

}  // namespace engine
