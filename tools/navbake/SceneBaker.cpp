/*
 * Loads a scene into the engine, gathers its collision geometry on the chosen layers and builds a
 * navigation mesh from it.
 */
#include "tools/navbake/SceneBaker.h"

#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavSceneGeometry.h"

namespace navbake {

std::optional<engine::NavMeshData> SceneBaker::Bake(const nlohmann::json& scene, const std::string& name,
                                                    const engine::NavSettings& settings, std::string& error,
                                                    engine::NavBakeStats* stats) {
    uint32_t mask = 0;
    for (const std::string& layer : settings.bakeLayers) {
        const int index = engine::LayerMask::NameToLayer(layer);
        if (index < 0) {
            error = "the bake layer '" + layer + "' has no number in Settings/Layers.json";
            return std::nullopt;
        }
        // Each layer number becomes one bit: layers 0 and 3 give 1 + 8 = 9. A layer listed twice
        // changes nothing.
        mask |= 1u << index;
    }
    // The scene names the very mesh being baked; loading it here would only complain that it is not
    // there yet.
    nlohmann::json copy = scene;
    if (copy.is_object() && copy.contains("settings") && copy["settings"].is_object())
        copy["settings"].erase("navMesh");
    if (!engine::SceneManager::LoadSceneFromJson(copy, name)) {
        error = "the scene could not be loaded";
        return std::nullopt;
    }
    // Collect is handed only the mask, not the scene, so it must come after the load has
    // succeeded.
    const engine::NavBakeGeometry geometry = engine::NavSceneGeometry::Collect(mask);
    return engine::NavMeshBuilder::Build(geometry, settings, error, stats);
}

}  // namespace navbake
