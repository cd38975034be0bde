/*
 * Holds triangle geometry with its bounds and version, and finds shared meshes by primitive name
 * or content path. Changes to the geometry raise version_, which tells a renderer that its GPU
 * copy is out of date. File meshes come through a loader registered with Assets during static
 * initialisation.
 */
#include "engine/render/Mesh.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ObjMeshFile.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {

// A mesh that was never uploaded still has context and handle 0, which Release ignores.
Mesh::~Mesh() {
    GpuResources::Release(GpuResourceKind::Mesh, gpuContext, gpuHandle);
}

// The GPU fields and version_ are deliberately absent and start at their defaults. Had the handle
// been copied, two meshes would own one GPU copy, and destroying either would free it for both.
Mesh::Mesh(const Mesh& other)
    : Asset(other),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      indices_(other.indices_),
      boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_),
      boundsRadius_(other.boundsRadius_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions_ = other.positions_;
    normals_ = other.normals_;
    uvs_ = other.uvs_;
    indices_ = other.indices_;
    boundsMin_ = other.boundsMin_;
    boundsMax_ = other.boundsMax_;
    boundsRadius_ = other.boundsRadius_;
    // The target keeps its own GPU handle, so the version must move for the new geometry to be
    // uploaded.
    ++version_;
    return *this;
}

// Everything is checked before the first member is moved, which is what leaves the mesh untouched
// on failure. Empty geometry passes.
bool Mesh::TrySetGeometry(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                          std::vector<uint32_t> indices) {
    const size_t n = positions.size();
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n)) return false;
    if (indices.size() % 3 != 0) return false;
    // With 4 positions the valid indices are 0 to 3. Later code, such as RecalculateNormals,
    // indexes positions without checking again.
    for (uint32_t i : indices) {
        if (i >= n) return false;
    }
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    indices_ = std::move(indices);
    RecalculateBounds();
    ++version_;
    return true;
}

void Mesh::RecalculateNormals() {
    normals_.assign(positions_.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // Unnormalised: longer for larger triangles, so big faces weigh more.
        const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vec3& n : normals_) {
        n = math::Normalized(n);
        // A vertex that no triangle uses, or whose face normals cancel out, would otherwise have
        // no direction; it gets straight up.
        if (n == Vec3(0.0f)) n = Vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0.0f);
        boundsRadius_ = 0;
        return;
    }
    boundsMin_ = boundsMax_ = positions_[0];
    for (const Vec3& p : positions_) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
    // The centre needs the finished box, hence the second pass. For a unit box centred on the
    // origin, the farthest corner gives r2 = 0.75 and a radius of about 0.866.
    const Vec3 c = boundsCenter();
    float r2 = 0;
    for (const Vec3& p : positions_)
        r2 = std::max(r2, math::SqrMagnitude(p - c));
    boundsRadius_ = std::sqrt(r2);
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
    // Built on first use; the table is tiny and only ever grows to the six primitives.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    // Held while building too, so two threads asking for the same name get the same mesh.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::optional<Mesh> built = BuildPrimitiveMesh(name);
    if (!built) return nullptr;
    // Mesh declares copy operations and no move constructor, so this copies the geometry despite
    // std::move.
    auto mesh = std::make_shared<const Mesh>(std::move(*built));
    cache.emplace(std::string(name), mesh);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    // Primitives win: a content path equal to a primitive's name is never loaded.
    if (auto p = Primitive(nameOrPath)) return p;
    return Assets::Load<Mesh>(nameOrPath);
}

namespace {
// The bool exists only so that its initialiser runs the registration at program start.
[[maybe_unused]] const bool g_meshLoader = [] {
    Assets::RegisterLoader(typeid(Mesh), [](std::string_view path) -> std::shared_ptr<Asset> {
        std::optional<std::string> text = Content::ReadText(path);
        if (!text) {
            Log::Error("[Mesh] not found: " + std::string(path));
            return nullptr;
        }
        std::string error;
        std::optional<Mesh> mesh = ParseObjMesh(*text, error);
        if (!mesh) {
            Log::Error("[Mesh] " + std::string(path) + ": " + error);
            return nullptr;
        }
        return std::make_shared<Mesh>(std::move(*mesh));
    });
    return true;
}();
}  // namespace

}  // namespace engine
