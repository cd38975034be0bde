#include "engine/render/PrimitiveMeshes.h"

#include <vector>

namespace engine {
namespace {

constexpr int kSegments = 32;  // around the Y axis
constexpr int kRings = 16;     // pole to pole

// Collects vertices and triangles. Each triangle is wound from its vertices' normals, so the
// shapes below only say which vertices make a face, never in which order.
struct Builder {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (math::SqrMagnitude(face) < 1e-14f) return;  // collapsed at a pole
        const Vec3 outward = normals[a] + normals[b] + normals[c];
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)` with u, v in [0, 1], each
    // returning a position and a normal.
    template <class F>
    void Grid(int columns, int rows, F&& at) {
        const auto base = static_cast<uint32_t>(positions.size());
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= columns; ++i) {
                const Vec2 uv(static_cast<float>(i) / columns, static_cast<float>(j) / rows);
                const auto [p, n] = at(uv.x, uv.y);
                Vertex(p, n, uv);
            }
        }
        const auto stride = static_cast<uint32_t>(columns + 1);
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                const uint32_t v00 = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
                Quad(v00, v00 + 1, v00 + stride + 1, v00 + stride);
            }
        }
    }

    Mesh Finish() {
        Mesh mesh;
        [[maybe_unused]] const bool ok =
            mesh.TrySetGeometry(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
        return mesh;
    }
};

struct PointAndNormal {
    Vec3 p;
    Vec3 n;
};

// The point at angle `u` (0..1 around Y) on a circle of `radius`; u = 0 faces -Z, growing towards +X.
Vec3 Around(float u, float radius, float y) {
    const float a = u * 2.0f * math::kPi;
    return {std::sin(a) * radius, y, -std::cos(a) * radius};
}

Mesh Box() {
    Builder b;
    // Each face: outward normal, and the axes that run right and up across it seen from outside.
    const Vec3 faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        const Vec3 n = f[0], r = f[1] * 0.5f, u = f[2] * 0.5f, c = n * 0.5f;
        const uint32_t bl = b.Vertex(c - r - u, n, {0, 0});
        const uint32_t br = b.Vertex(c + r - u, n, {1, 0});
        const uint32_t tr = b.Vertex(c + r + u, n, {1, 1});
        const uint32_t tl = b.Vertex(c - r + u, n, {0, 1});
        b.Quad(bl, br, tr, tl);
    }
    return b.Finish();
}

Mesh Sphere() {
    Builder b;
    b.Grid(kSegments, kRings, [](float u, float v) {
        const float lat = (v - 0.5f) * math::kPi;
        const Vec3 n = Around(u, std::cos(lat), std::sin(lat));
        return PointAndNormal{n * 0.5f, n};
    });
    return b.Finish();
}

// A flat disc cap of a Y-axis shape at height y, facing `ny` (+1 up, -1 down).
void Cap(Builder& b, float y, float ny, float radius) {
    const Vec3 n(0, ny, 0);
    const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t prev = 0;
    for (int i = 0; i <= kSegments; ++i) {
        const float u = static_cast<float>(i) / kSegments;
        const Vec3 p = Around(u, radius, y);
        const uint32_t cur = b.Vertex(p, n, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
        if (i > 0) b.Triangle(centre, prev, cur);
        prev = cur;
    }
}

Mesh Cylinder() {
    Builder b;
    b.Grid(kSegments, 1, [](float u, float v) {
        return PointAndNormal{Around(u, 0.5f, v * 2.0f - 1.0f), Around(u, 1.0f, 0.0f)};
    });
    Cap(b, 1.0f, 1.0f, 0.5f);
    Cap(b, -1.0f, -1.0f, 0.5f);
    return b.Finish();
}

Mesh Capsule() {
    Builder b;
    // Two hemispheres of radius 0.5 centred at y = -0.5 and +0.5; the grid row at the equator is
    // doubled so the straight middle section is one band of quads between them.
    const int half = kRings / 2;
    b.Grid(kSegments, kRings + 1, [half](float u, float v) {
        const int row = static_cast<int>(std::lround(v * (kRings + 1)));
        const bool top = row > half;
        const int ringRow = top ? row - 1 : row;
        const float lat = (static_cast<float>(ringRow) / kRings - 0.5f) * math::kPi;
        const Vec3 n = Around(u, std::cos(lat), std::sin(lat));
        const Vec3 centre(0, top ? 0.5f : -0.5f, 0);
        return PointAndNormal{centre + n * 0.5f, n};
    });
    // Texture v runs along the height (0 at the bottom, 1 at the top).
    for (size_t i = 0; i < b.positions.size(); ++i)
        b.uvs[i].y = (b.positions[i].y + 1.0f) * 0.5f;
    return b.Finish();
}

Mesh Plane() {
    Builder b;
    b.Grid(10, 10, [](float u, float v) {
        return PointAndNormal{{u * 10.0f - 5.0f, 0.0f, v * 10.0f - 5.0f}, {0, 1, 0}};
    });
    return b.Finish();
}

Mesh Quad() {
    Builder b;
    b.Grid(1, 1, [](float u, float v) { return PointAndNormal{{u - 0.5f, v - 0.5f, 0.0f}, {0, 0, -1}}; });
    return b.Finish();
}

}  // namespace

std::optional<Mesh> BuildPrimitiveMesh(std::string_view name) {
    if (name == "Box") return Box();
    if (name == "Sphere") return Sphere();
    if (name == "Cylinder") return Cylinder();
    if (name == "Capsule") return Capsule();
    if (name == "Plane") return Plane();
    if (name == "Quad") return Quad();
    return std::nullopt;
}

}  // namespace engine
