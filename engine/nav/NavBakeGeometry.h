// NavBakeGeometry: what a navigation mesh is baked from, in world space (metres): triangles, and
// for boxes and prisms also the solid they enclose, so that the floor inside a crate or a pillar
// is not taken for a walkable room (voxelising surfaces alone leaves a closed box hollow). Shapes
// whose numbers are not finite are left out.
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

    // A convex solid: the points p with dot(plane.xyz, p) <= plane.w for every plane, inside
    // the box `min`..`max`.
    struct Solid {
        std::vector<Vec4> planes;
        Vec3 min{0.0f}, max{0.0f};
        // The solid's extent along the vertical line through (x, z); false when it misses it.
        bool VerticalSpan(float x, float z, float& bottom, float& top) const;
    };

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; }  // three indices per triangle
    size_t triangleCount() const { return triangles_.size() / 3; }
    const std::vector<Solid>& solids() const { return solids_; }
    bool empty() const { return triangles_.empty(); }

private:
    int AddVertex(const Vec3& v);
    static bool Finite(const Mat4& m);
    // Adds the convex solid bounded by `points`, given its faces' outward normals and a point of each.
    void AddSolid(const std::vector<Vec3>& points, const std::vector<Vec3>& normals,
                  const std::vector<Vec3>& onFace);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<Solid> solids_;
};

}  // namespace engine
