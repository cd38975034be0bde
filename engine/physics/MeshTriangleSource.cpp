/*
 * Builds the primitive meshes in code and serves them by name. Find fills its table on the first
 * call and then hands out shared pointers to the same read-only triangles. The makers list each
 * face's corners in order around its edge, and AddQuad settles the winding from the outward
 * direction.
 */
#include "engine/physics/MeshTriangleSource.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Adds the quad a-b-c-d as two triangles wound so that they face `outward`.
void AddQuad(MeshTriangles& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
             const Vec3& outward) {
    // Indices count from the vertices already present: the second quad of a box starts at 4. Quads
    // share no vertices, so a box ends with 24 positions and 36 indices.
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    // For the plane, b - a is (0, 0, 10) and c - a is (10, 0, 10); their cross product (0, 100, 0)
    // agrees with +Y, so the indices are 0 1 2, 0 2 3. Otherwise both triangles are reversed to 0
    // 2 1, 0 3 2.
    const bool facesOut = glm::dot(glm::cross(b - a, c - a), outward) > 0;
    const uint32_t i1 = facesOut ? 1 : 2, i2 = facesOut ? 2 : 1;
    const uint32_t j1 = facesOut ? 2 : 3, j2 = facesOut ? 3 : 2;
    m.indices.insert(m.indices.end(), {base, base + i1, base + i2, base, base + j1, base + j2});
}

std::shared_ptr<MeshTriangles> MakeBox() {
    auto m = std::make_shared<MeshTriangles>();
    const float h = 0.5f;
    AddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

std::shared_ptr<MeshTriangles> MakePlane() {
    auto m = std::make_shared<MeshTriangles>();
    AddQuad(*m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

std::shared_ptr<MeshTriangles> MakeQuad() {
    auto m = std::make_shared<MeshTriangles>();
    AddQuad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

}  // namespace

std::shared_ptr<const MeshTriangles> MeshTriangleSource::Find(std::string_view name) {
    // std::less<> lets find take the string_view directly, without building a std::string.
    static const std::map<std::string, std::shared_ptr<const MeshTriangles>, std::less<>> primitives = {
        {"Box", MakeBox()}, {"Plane", MakePlane()}, {"Quad", MakeQuad()}};
    if (auto it = primitives.find(name); it != primitives.end()) return it->second;
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Warning("[MeshCollider] no triangles for mesh '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace engine
