// Bounds: an axis-aligned box in world space, in metres, as colliders report their extent.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// Stores a centre and half sizes and derives the corners on demand. The constructor takes the full
// size, so a size of 2 is stored as extents of 1. A default box is a single point at the origin,
// which stays inside when more is encapsulated.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size on each axis

    Bounds() = default;
    Bounds(const Vec3& center_, const Vec3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching counts: boxes that share just a face, edge or corner intersect.
    bool Intersects(const Bounds& other) const {
        const Vec3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // Growing the x range -1..1 to hold x = 3 gives centre 1 and extent 2.
    void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
};

}  // namespace engine
