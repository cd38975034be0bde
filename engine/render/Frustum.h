// Frustum: the six planes of a view-projection matrix, for culling bounding spheres.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Frustum {
    // Plane i: dot(xyz, p) + w >= 0 inside, xyz unit length.
    Vec4 planes[6];

    // From a GL clip-space matrix (clip z in -w..w).
    static Frustum FromMatrix(const Mat4& viewProjection);
    // False only when the sphere lies wholly outside some plane.
    bool IntersectsSphere(const Vec3& center, float radius) const;
};

}  // namespace engine
