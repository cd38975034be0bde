/*
 * Turns collider geometry and an object's scale into Bullet collision shapes. ShapeFactory::Make
 * picks the shape by kind, clamps its size and reports the scaled centre separately, because the
 * shape itself is built around its own origin. Meshes go through MakeMesh, which copies the scaled
 * triangles into buffers owned by the caller's ShapeSet; Bullet reads them in place for as long as
 * the shape lives.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Bullet rounds box corners by this much; thin boxes get less so their faces stay where they are.
constexpr float kBoxMargin = 0.04f;
// Triangle meshes keep a small margin for robust contacts; resting objects float this much above.
constexpr float kMeshMargin = 0.005f;
// Lower bound for half extents and radii, so a zero size or scale still gives a shape with some
// volume.
constexpr float kMinSize = 1e-4f;

// Bullet's capsule height counts only the straight part between the cap centres, so both radii
// come off: height 2 and radius 0.5 leave 1. A height below twice the radius leaves 0, which is a
// sphere.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> MakeMesh(const Mesh& mesh, const Vec3& scale, ShapeSet& storage) {
    const std::vector<Vec3>& positions = mesh.positions();
    const std::vector<uint32_t>& indices = mesh.indices();
    const size_t triangles = indices.size() / 3;
    if (triangles == 0 || positions.empty()) return nullptr;
    auto buffers = std::make_unique<MeshBuffers>();
    buffers->vertices.reserve(positions.size() * 3);
    for (const Vec3& p : positions) {
        buffers->vertices.push_back(p.x * scale.x);
        buffers->vertices.push_back(p.y * scale.y);
        buffers->vertices.push_back(p.z * scale.z);
    }
    // A mirroring scale turns the triangles inside out; swap two corners to keep them facing out.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    buffers->indices.reserve(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t a = indices[t * 3], b = indices[t * 3 + 1], c = indices[t * 3 + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            Log::Warning("[Physics] a mesh collider names a vertex that does not exist; triangle skipped");
            continue;
        }
        buffers->indices.push_back(static_cast<int>(a));
        buffers->indices.push_back(static_cast<int>(mirrored ? c : b));
        buffers->indices.push_back(static_cast<int>(mirrored ? b : c));
    }
    if (buffers->indices.empty()) return nullptr;
    // The array keeps raw pointers into both vectors, so they must be complete here and never grow
    // afterwards. The triangle count comes from the copied indices, since bad triangles were
    // dropped.
    buffers->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(buffers->indices.size() / 3), buffers->indices.data(), 3 * sizeof(int),
        static_cast<int>(positions.size()), buffers->vertices.data(), 3 * sizeof(btScalar));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(buffers->array.get(), true);
    shape->setMargin(kMeshMargin);
    // Moving the unique_ptr leaves the MeshBuffers at the same heap address, so the shape's
    // pointers stay valid.
    storage.meshes.push_back(std::move(buffers));
    return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> ShapeFactory::Make(const ColliderGeometry& g, const Vec3& scale,
                                                     ShapeSet& storage, Vec3& scaledCenter) {
    const Vec3 s = glm::abs(scale);
    // The centre takes the signed scale while primitive sizes take its magnitude: x scale -1 moves
    // a centre from x 2 to -2.
    scaledCenter = g.center * scale;
    switch (g.kind) {
        case ShapeKind::Box: {
            const Vec3 half = glm::max(g.halfExtents * s, Vec3(kMinSize));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Setting the margin keeps the faces where they are and moves only the rounding inwards.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ShapeKind::Sphere: {
            const float r = std::max(kMinSize, g.radius * std::max({s.x, s.y, s.z}));
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeKind::Capsule: {
            const int axis = g.axis < 0 || g.axis > 2 ? 1 : g.axis;
            const float along = s[axis];
            // The larger of the two other axes widens the capsule. With axis 1, scale (2, 3, 1),
            // radius 0.5 and height 2, the radius becomes 1 and the height 6.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(kMinSize, g.radius * across);
            const float h = std::max(2.0f * r, g.height * along);
            return MakeCapsule(r, h, axis);
        }
        case ShapeKind::Mesh: {
            scaledCenter = Vec3(0.0f);
            if (!g.mesh) return nullptr;
            return MakeMesh(*g.mesh, scale, storage);
        }
    }
    return nullptr;
}

}  // namespace engine
