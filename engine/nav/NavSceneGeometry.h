// NavSceneGeometry: gathers what the navigation mesh is baked from in the loaded scenes: every
// enabled, solid (not trigger) collider on an active object of the given layers that no Rigidbody
// moves. Colliders under a NavMeshObstacle are left out: they belong to doors and other things that
// move, which carve the mesh at run time instead.
#pragma once

#include <cstdint>

#include "engine/nav/NavBakeGeometry.h"

namespace engine {

class NavSceneGeometry {
public:
    static NavBakeGeometry Collect(uint32_t layerMask, int* colliderCount = nullptr);
};

}  // namespace engine
