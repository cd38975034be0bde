/*
 * Reads a scene's ambient colour and fog from JSON into a RenderSettings that starts out with
 * defaults. Fields are read one by one, so a bad one is logged and does not spoil the others.
 * Active() holds the one shared copy that callers replace or edit in place.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Takes three or four finite numbers; with three, alpha stays 1. `out` is written only once all
// have passed, so a failed read leaves the default whole.
bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        c[i] = j[i].get<float>();
        if (!std::isfinite(c[i])) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    // A number too large for a float turns infinite here and is refused.
    const float v = j.get<float>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

RenderSettings RenderSettings::FromJson(const nlohmann::json& settings, std::string_view where) {
    RenderSettings s;
    if (!settings.is_object()) return s;
    auto warn = [&](const char* field) {
        Log::Warning("[Render] " + std::string(where) + ": bad scene setting '" + field +
                     "'; kept the default");
    };
    if (auto it = settings.find("ambientColor"); it != settings.end() && !ReadColor(*it, s.ambientColor))
        warn("ambientColor");
    auto fogIt = settings.find("fog");
    if (fogIt == settings.end()) return s;
    if (!fogIt->is_object()) {
        warn("fog");
        return s;
    }
    const nlohmann::json& fog = *fogIt;
    if (auto it = fog.find("enabled"); it != fog.end()) {
        if (it->is_boolean()) {
            s.fog.enabled = it->get<bool>();
        } else {
            warn("fog.enabled");
        }
    }
    if (auto it = fog.find("color"); it != fog.end() && !ReadColor(*it, s.fog.color)) warn("fog.color");
    if (auto it = fog.find("start"); it != fog.end() && !ReadFloat(*it, s.fog.start)) warn("fog.start");
    if (auto it = fog.find("end"); it != fog.end() && !ReadFloat(*it, s.fog.end)) warn("fog.end");
    // Checked after both reads, since either may still be a default: a start of 400 with no end
    // given meets the default 300 and turns fog off.
    if (s.fog.end <= s.fog.start) {
        Log::Warning("[Render] " + std::string(where) + ": fog end must lie beyond its start; fog is off");
        s.fog.enabled = false;
    }
    return s;
}

RenderSettings& RenderSettings::Active() {
    static RenderSettings active;
    return active;
}

}  // namespace engine
