// Layers: 32 object layers with names, and masks of them for physics queries and cameras.
// Layers 0-7 are the engine's ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the
// game names the rest in content/Settings/Layers.json: {"layers": {"8": "Player", "9": "Enemy"}}.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    // Empty for unnamed layers.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t kEverything = 0xffffffffu;
    // The default mask of queries: every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    // Names a layer from code (tools, tests); false for the engine's layers or out-of-range indices.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
