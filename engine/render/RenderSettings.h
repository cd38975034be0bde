// RenderSettings: the active scene's ambient light and distance fog. Read from the scene file's
// "settings" ({"ambientColor": [r,g,b], "fog": {"enabled": true, "color": [r,g,b], "start": 5,
// "end": 40}}) whenever a scene becomes active; game code may change Active() at run time (a
// blackout, thicker fog) and the next frame shows it.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

struct FogSettings {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;  // metres from the camera where fog begins
    float end = 300.0f;  // metres where it hides everything
};

struct RenderSettings {
    Color ambientColor{0.2f, 0.2f, 0.2f, 1.0f};
    FogSettings fog;

    // Settings from a scene's "settings" object; missing or bad values keep their defaults, each
    // bad one logged with `where` (the scene's name).
    static RenderSettings FromJson(const nlohmann::json& settings, std::string_view where);
    // What the renderer uses this frame.
    static RenderSettings& Active();
};

}  // namespace engine
