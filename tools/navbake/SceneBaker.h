// SceneBaker: bakes the navigation mesh of a built scene (Scenes/<Level>.json from the level
// builder): the scene is loaded into the running engine and the static colliders on the settings'
// bake layers become the mesh (engine/nav/NavSceneGeometry.h says which colliders count).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSettings.h"

namespace navbake {

class SceneBaker {
public:
    // Needs a running engine; replaces its active scene. Null, with `error`, when a bake layer has
    // no number in the layer settings, the scene does not load, or it has no colliders to bake. A
    // scene with colliders but no walkable floor gives a mesh without polygons.
    static std::optional<engine::NavMeshData> Bake(const nlohmann::json& scene, const std::string& name,
                                                   const engine::NavSettings& settings, std::string& error,
                                                   engine::NavBakeStats* stats = nullptr);
};

}  // namespace navbake
