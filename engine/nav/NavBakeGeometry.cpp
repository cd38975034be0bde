/*
 * Turns placed boxes, prisms and meshes into one world-space triangle list, and boxes and prisms
 * also into convex solids made of bounding planes. Each shape method transforms its points first,
 * then passes triangles to AddTriangle, which drops those with non-finite corners. Boxes and
 * prisms finish with AddSolid, whose planes VerticalSpan later cuts with a vertical line to find
 * the filled height range at a given x and z.
 */
#include "engine/nav/NavBakeGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

Vec3 Apply(const Mat4& m, const Vec3& p) {
    return Vec3(m * Vec4(p, 1.0f));
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool NavBakeGeometry::Finite(const Mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

// Clips the box's height range by each plane in turn. On the line, a plane reduces to p.y * y <=
// rest, so an upward-facing plane lowers the top and a downward-facing one raises the bottom,
// since dividing by a negative p.y turns the inequality round. With plane (0.8, 0.6, 0, 1) at x =
// 0.5, z = 0, rest is 0.6 and the top is at most 1.
bool NavBakeGeometry::Solid::VerticalSpan(float x, float z, float& bottom, float& top) const {
    if (x < min.x || x > max.x || z < min.z || z > max.z) return false;
    float lo = min.y, hi = max.y;
    for (const Vec4& p : planes) {
        const float rest = p.w - p.x * x - p.z * z;
        // An upright plane does not limit the height: the whole line is either inside it or
        // outside, and dividing by a p.y near zero would be meaningless.
        if (std::fabs(p.y) < 1e-6f) {
            if (rest < 0) return false;
        } else if (p.y > 0) {
            hi = std::min(hi, rest / p.y);
        } else {
            lo = std::max(lo, rest / p.y);
        }
    }
    // Written negated so that a NaN bound counts as a miss too; the outputs are set only on a hit.
    if (!(lo < hi)) return false;
    bottom = lo;
    top = hi;
    return true;
}

// Needs at least one point, and normals and onFace of equal length, paired by index. Normals may
// have any length, as they are normalised here.
void NavBakeGeometry::AddSolid(const std::vector<Vec3>& points, const std::vector<Vec3>& normals,
                               const std::vector<Vec3>& onFace) {
    Solid solid;
    solid.min = solid.max = points.front();
    for (const Vec3& p : points) {
        solid.min = glm::min(solid.min, p);
        solid.max = glm::max(solid.max, p);
    }
    for (size_t i = 0; i < normals.size(); ++i) {
        const Vec3 n = math::Normalized(normals[i]);
        // Only the solid is dropped; triangles the caller has already added stay.
        if (n == Vec3(0.0f)) return;  // a flat shape encloses nothing
        solid.planes.emplace_back(n, glm::dot(n, onFace[i]));
    }
    solids_.push_back(std::move(solid));
}

int NavBakeGeometry::AddVertex(const Vec3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    // The count of whole vertices minus one: after the second vertex there are 6 floats, giving
    // index 1.
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavBakeGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    // Tested before any vertex is stored, so a rejected triangle leaves no unused vertices. The
    // engine:: prefix is needed because the member Finite for matrices hides the one for vectors.
    if (!engine::Finite(a) || !engine::Finite(b) || !engine::Finite(c)) return;
    // Recast takes a triangle as floor when cross(b - a, c - a) points up (within the slope).
    const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    triangles_.insert(triangles_.end(), {ia, ib, ic});
}

void NavBakeGeometry::AddBox(const Mat4& toWorld) {
    if (!Finite(toWorld)) return;
    Vec3 corner[8];
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 6 is (-0.5, 0.5,
    // 0.5) before the transform.
    for (int i = 0; i < 8; ++i)
        corner[i] = Apply(toWorld, Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    // Faces as corner quads, each split into two triangles whose cross(b - a, c - a) points out.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const Vec3 center = Apply(toWorld, Vec3(0.0f));
    std::vector<Vec3> normals, onFace;
    for (const auto& f : kFaces) {
        const Vec3 &a = corner[f[0]], &b = corner[f[1]], &c = corner[f[2]], &d = corner[f[3]];
        const Vec3 faceCenter = (a + b + c + d) * 0.25f;
        const Vec3 outward = faceCenter - center;
        // Winding is decided after the transform, because a mirroring matrix, such as a scale of
        // -1 on one axis, reverses it.
        if (glm::dot(glm::cross(b - a, c - a), outward) >= 0) {
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        } else {
            AddTriangle(a, c, b);
            AddTriangle(a, d, c);
        }
        normals.push_back(outward);
        onFace.push_back(faceCenter);
    }
    AddSolid(std::vector<Vec3>(std::begin(corner), std::end(corner)), normals, onFace);
}

void NavBakeGeometry::AddPrism(const Mat4& toWorld, float radius, float halfHeight, int sides) {
    // The negated comparisons also reject NaN, and fewer than three sides enclose nothing.
    if (!Finite(toWorld) || !(radius > 0) || !(halfHeight > 0) || sides < 3) return;
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // Corners lie on the circle, so the prism is inscribed: with 12 sides the middle of a side
        // is at cos(15°), about 0.97 of the radius.
        const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float x = radius * std::cos(a), z = radius * std::sin(a);
        bottom.push_back(Apply(toWorld, {x, -halfHeight, z}));
        top.push_back(Apply(toWorld, {x, halfHeight, z}));
    }
    const Vec3 low = Apply(toWorld, {0, -halfHeight, 0}), high = Apply(toWorld, {0, halfHeight, 0});
    const Vec3 up = high - low;
    for (int i = 0; i < sides; ++i) {
        // Wraps round so that the last side joins the first corner.
        const int j = (i + 1) % sides;
        auto face = [this](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward) {
            if (glm::dot(glm::cross(b - a, c - a), outward) >= 0) {
                AddTriangle(a, b, c);
            } else {
                AddTriangle(a, c, b);
            }
        };
        const Vec3 side = (bottom[i] + bottom[j]) * 0.5f - low;
        // Two triangles for the side wall and one for each cap, fanned from the cap's centre: 48
        // in all for 12 sides.
        face(bottom[i], bottom[j], top[j], side);
        face(bottom[i], top[j], top[i], side);
        face(high, top[i], top[j], up);
        face(low, bottom[j], bottom[i], -up);
    }
    // Only points starts as a copy of bottom; normals and onFace start empty. The solid ends up
    // with one plane per side and two for the caps.
    std::vector<Vec3> points = bottom, normals, onFace;
    points.insert(points.end(), top.begin(), top.end());
    for (int i = 0; i < sides; ++i) {
        const Vec3 edgeMid = (bottom[i] + bottom[(i + 1) % sides]) * 0.5f;
        normals.push_back(edgeMid - low);
        onFace.push_back(edgeMid);
    }
    normals.push_back(up);
    onFace.push_back(high);
    normals.push_back(-up);
    onFace.push_back(low);
    AddSolid(points, normals, onFace);
}

// Adds surfaces only, no solid, since a mesh may be open or concave and a Solid must be convex.
void NavBakeGeometry::AddMesh(const Mat4& toWorld, const Mesh& mesh) {
    if (!Finite(toWorld)) return;
    const std::vector<Vec3>& positions = mesh.positions();
    const std::vector<uint32_t>& indices = mesh.indices();
    // Mesh triangles face out where cross(b - a, c - a) points, which is what the bake expects.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle with an index out of range is skipped alone and the rest are kept; the loop
        // bound likewise ignores one or two leftover indices at the end.
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size())
            continue;
        AddTriangle(Apply(toWorld, positions[indices[i]]), Apply(toWorld, positions[indices[i + 1]]),
                    Apply(toWorld, positions[indices[i + 2]]));
    }
}

}  // namespace engine
