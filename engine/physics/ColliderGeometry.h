// ColliderGeometry: the shape a collider stands for, in its object's local space before scale.
// Colliders describe themselves with it; the physics world builds the simulation's shapes from it
// and the queries use it for exact "does the start lie inside" tests.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Mesh;

enum class ShapeKind : uint8_t { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3 };

struct ColliderGeometry {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};                 // local offset, metres
    Vec3 halfExtents{0.5f};            // Box
    float radius = 0.5f;               // Sphere, Capsule
    float height = 2.0f;               // Capsule: end to end, caps included
    int axis = 1;                      // Capsule: 0 X, 1 Y, 2 Z
    std::shared_ptr<const Mesh> mesh;  // Mesh: triangles wound so cross(b - a, c - a) points out
};

}  // namespace engine
