// LevelBuilder: turns a level description into a scene file (engine/core/SceneLoader.h form). Every
// surface becomes a unit "Box" (or "Cylinder") MeshRenderer scaled to size, with its render material
// and a matching collider carrying the physics material name; lights, spawn points, the main camera
// and named markers become objects of their own.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelbuilder/LevelDescription.h"

namespace levelbuilder {

class LevelBuilder {
public:
    // Null, with `error` naming the piece, when something does not fit (an opening wider than its
    // wall, two openings overlapping).
    static std::optional<nlohmann::ordered_json> Build(const LevelDescription& level, std::string& error);
};

}  // namespace levelbuilder
