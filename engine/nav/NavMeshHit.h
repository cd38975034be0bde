// NavMeshHit: what a nearest-point query on the navigation mesh found.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
    Vec3 position{0.0f};  // the point on the mesh, world space
    float distance = 0;   // from the query's point to `position`, metres
    int32_t mask = 0;     // the area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
