/*
 * Maps between layer names and the indices 0 to 31 through one table shared by the whole process.
 * The first lookup or rename that needs the table fills in the built-in names and then merges the
 * settings file over the free slots. GetMask builds on NameToLayer, so it follows the same
 * matching rules.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Layers {
    std::array<std::string, 32> names;
    bool loaded = false;
};

Layers& L() {
    static Layers layers;
    if (!layers.loaded) {
        // Set before the read, so a missing or malformed file is tried once and not again on every
        // lookup.
        layers.loaded = true;
        layers.names[0] = "Default";
        layers.names[1] = "TransparentFX";
        layers.names[2] = "Ignore Raycast";
        layers.names[4] = "Water";
        layers.names[5] = "UI";
        if (std::optional<std::string> text = Content::ReadText("Settings/Layers.json")) {
            std::string error;
            const std::optional<nlohmann::json> parsed =
                JsonText::Parse(*text, "Settings/Layers.json", error);
            const nlohmann::json j = parsed ? *parsed : nlohmann::json();
            if (!parsed || !j.is_object() || !j.contains("layers") || !j["layers"].is_object()) {
                Log::Error("[Layers] Settings/Layers.json is not valid" +
                           (parsed ? std::string() : " (" + error + ")") +
                           "; only the engine's layers are named");
            } else {
                for (const auto& [key, value] : j["layers"].items()) {
                    // Stays -1 when the key is not a number, so the range check below rejects it
                    // together with the reserved and too large indices.
                    int index = -1;
                    try {
                        index = std::stoi(key);
                    } catch (...) {
                    }
                    if (index < 8 || index > 31 || !value.is_string()) {
                        Log::Warning("[Layers] ignored layer entry '" + key + "'");
                        continue;
                    }
                    layers.names[static_cast<size_t>(index)] = value.get<std::string>();
                }
            }
        }
    }
    return layers;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3.
    if (name.empty()) return -1;
    const auto& names = L().names;
    for (size_t i = 0; i < names.size(); ++i) {
        // When two layers share a name, the lowest index wins.
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return L().names[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // "Default" and "UI" are bits 0 and 5, giving 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 8 || layer > 31) return false;
    // L() loads the file before the write, so a later first lookup cannot overwrite this name.
    L().names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace engine
