// Reads the Wavefront OBJ subset our mesh files use: "v", "vt", "vn" and "f" lines (polygons are
// fanned into triangles; "v", "v/t", "v//n" and "v/t/n" corners; negative indices count back).
// Other lines (o, g, s, usemtl, mtllib, comments) are ignored. OBJ files are right-handed, so X is
// mirrored into our left-handed world and the winding flipped to keep faces facing out. Missing
// normals are computed from the faces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The mesh, or nullopt with `error` naming the line and the problem.
std::optional<Mesh> ParseObjMesh(std::string_view text, std::string& error);

}  // namespace engine
