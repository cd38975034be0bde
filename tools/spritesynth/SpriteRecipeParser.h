// SpriteRecipeParser: reads a sprite recipe file (content/Sprites/Recipes/<Name>.json), one sprite
// per file, written to Sprites/<Name>.png.
//
//   {"size": 256,                        // pixels, or [width, height]; at most 2048
//    "units": 100,                       // design units across the width (default 100)
//    "layers": [                         // drawn first to last
//      {"color": [1, 1, 1, 0.2],         // [r, g, b] or [r, g, b, a], 0..1, straight alpha
//       "shapes": [{"type": "circle", "radius": 46}]},
//      {"color": [1, 1, 1], "soft": 2,
//       "shapes": [{"type": "ring", "center": [50, 50], "radius": 45, "thickness": 5}]}]}
//
// Layer:  color (required unless erasing), mode ("over" | "erase"), soft (design units of extra
//         edge blur, 0 = one-pixel edge), shapes (at least one; the layer covers their union).
// Shapes: circle {center, radius}; ring {center, radius (of the band's centre line), thickness};
//         rect {center, size [w, h], cornerRadius, rotation (degrees, clockwise)};
//         capsule {from, to, radius}; polyline {points (2 or more), radius};
//         polygon {points (3 or more)}. Every shape may add repeat {count, pivot}: that many
//         copies turned evenly about the pivot (gear teeth). A centre or pivot left out is the
//         sprite's middle. Any object may carry a "comment".
// Unknown fields, wrong kinds and out-of-range values are refused with the entry's path
// ("layers[1].shapes[0] (ring): 'thickness' is required").
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/spritesynth/SpriteRecipe.h"

class SpriteRecipeParser {
public:
    // The recipe, or nullopt with `error` naming the entry and field at fault.
    static std::optional<SpriteRecipe> Parse(const nlohmann::json& recipe, std::string& error);
    // Reads and parses a recipe file; `error` then starts with the file's path.
    static std::optional<SpriteRecipe> ParseFile(const std::filesystem::path& file, std::string& error);
};
