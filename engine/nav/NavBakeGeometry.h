// NavBakeGeometry: the triangles a navigation mesh is baked from, in world space (metres), with the
// shape helpers that turn colliders into triangles. Shapes whose numbers are not finite are left out.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;

class NavBakeGeometry {
public:
    // A unit box (-0.5..0.5 on each axis) placed by `toWorld`.
    void AddBox(const Mat4& toWorld);
    // An upright prism around the local Y axis standing in for a cylinder or capsule: `radius` and
    // `halfHeight` in local units, placed by `toWorld`.
    void AddPrism(const Mat4& toWorld, float radius, float halfHeight, int sides = 12);
    // Every triangle of `mesh`, placed by `toWorld`.
    void AddMesh(const Mat4& toWorld, const Mesh& mesh);
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; }  // three indices per triangle
    size_t triangleCount() const { return triangles_.size() / 3; }
    bool empty() const { return triangles_.empty(); }

private:
    int AddVertex(const Vec3& v);
    static bool Finite(const Mat4& m);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
