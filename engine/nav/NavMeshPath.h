// NavMeshPath: a path over the navigation mesh as NavMesh::CalculatePath returns it: its corners
// from the start to the end (world space), and whether it reaches the destination.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus : int32_t {
    PathComplete = 0,  // reaches the destination
    PathPartial = 1,   // ends at the reachable point nearest to the destination
    PathInvalid = 2,   // no path
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vec3> corners;  // reused between calls, so a kept path does not allocate again
    // Metres along the corners.
    float Length() const;
};

}  // namespace engine
