// MeshTriangleSource: the triangles a MeshCollider is built from, by mesh name.
#pragma once

#include <memory>
#include <string_view>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

class MeshTriangleSource {
public:
    // "Box" (1 m cube, centred), "Plane" (10 x 10 m in XZ facing +Y) or "Quad" (1 x 1 m in XY facing
    // -Z), shared; null (with one log line per name) for anything else.
    static std::shared_ptr<const MeshTriangles> Find(std::string_view name);
};

}  // namespace engine
