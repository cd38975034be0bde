// Mesh: triangle geometry kept on the CPU (positions, normals, uvs, 32-bit indices) with its
// bounds. Renderers draw it, mesh colliders and the navmesh baker read it; none of that needs a GPU.
//
//   std::shared_ptr<const Mesh> box = Mesh::Primitive("Box");       // shared, never null for a
//                                                                   // known name
//   std::shared_ptr<const Mesh> m = Mesh::Find("Meshes/Crate.obj");  // a primitive or a mesh file
//
// Primitives are unit-sized like common editors make them, in metres: Box 1x1x1 centred, Sphere
// radius 0.5, Cylinder and Capsule height 2 radius 0.5 along Y, Plane 10x10 in XZ facing +Y, Quad
// 1x1 in XY facing -Z. Triangles are wound clockwise seen from their front side: for each triangle
// (a, b, c), cross(b - a, c - a) points out of the surface. Texture v = 0 is the bottom of an image.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh final : public Asset {
public:
    Mesh() = default;
    ~Mesh() override;
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // Replaces the geometry; normals and uvs are either empty or as many as the positions, and
    // every index names a position. False, with nothing changed, otherwise.
    [[nodiscard]] bool TrySetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals,
                                      std::vector<Vec2> uvs, std::vector<uint32_t> indices);
    // Smooth normals from the triangles (area-weighted), for meshes read without normals.
    void RecalculateNormals();

    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    // Local-space bounds: the box, and a sphere around the box's centre holding every vertex.
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    Vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    float boundsRadius() const { return boundsRadius_; }
    // Increases on every geometry change; the renderer re-uploads when it moves.
    uint64_t version() const { return version_; }

    // A shared primitive by name ("Box", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"); null for
    // other names.
    static std::shared_ptr<const Mesh> Primitive(std::string_view name);
    // A primitive name, or a content path of a mesh file (Wavefront .obj), loaded once and shared.
    // Null, with one log line per path, when neither.
    static std::shared_ptr<const Mesh> Find(std::string_view nameOrPath);

    // Renderer-owned GPU copy: the context that made it (engine/render/GpuResources.h), its handle
    // and the geometry version it holds.
    mutable uint32_t gpuContext = 0;
    mutable uint32_t gpuHandle = 0;
    mutable uint64_t gpuVersion = 0;

private:
    void RecalculateBounds();

    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<uint32_t> indices_;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    float boundsRadius_ = 0;
    uint64_t version_ = 1;
};

}  // namespace engine
