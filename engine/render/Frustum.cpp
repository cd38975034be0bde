/*
 * Derives six clip planes from a view-projection matrix, then tests spheres against them at one
 * dot product a plane.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const Mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    // Inside means -w <= x <= w, so x >= -w becomes dot(r3 + r0, p) >= 0 and x <= w becomes dot(r3
    // - r0, p) >= 0.
    const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(Vec3(raw[i]));
        f.planes[i] = len > 0.0f ? raw[i] / len : raw[i];
    }
    return f;
}

bool Frustum::IntersectsSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes) {
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
