// The geometry of the built-in primitives (see engine/render/Mesh.h for their sizes); Mesh::Primitive
// shares one copy of each.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// "Box", "Sphere", "Cylinder", "Capsule", "Plane" or "Quad"; nullopt for other names.
std::optional<Mesh> BuildPrimitiveMesh(std::string_view name);

}  // namespace engine
