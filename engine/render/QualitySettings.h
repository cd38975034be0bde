// QualitySettings: named graphics quality levels ("Low", "Medium", "High") and the one in effect.
// The levels are content (Settings/Quality.json); the renderer reads the level in effect each frame:
//
//   {"levels": [{"name": "Low", "renderScale": 0.5, "maxObjectLights": 2, "fog": false}, ...],
//    "default": 2}
//
//   QualitySettings::SetQualityLevel(0, true);     // Low, render target resized now
//   int level = QualitySettings::GetQualityLevel();
//
// renderScale is the share of the window's width and height the 3D scene is drawn at (0.25..1; the
// picture is stretched to the window and the UI is always drawn at full size); maxObjectLights is
// how many lights one object is lit by (0..8); fog false draws no distance fog whatever the scene
// says. The renderer has no shadows, so levels carry no shadow setting.
//
// One per engine, created when the engine starts, starting at the file's default level. Without an
// engine the static calls read level 0 of nothing and change nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

struct QualityLevel {
    std::string name;
    float renderScale = 1.0f;
    int maxObjectLights = 8;
    bool fog = true;
};

struct QualityTable {
    std::vector<QualityLevel> levels;
    int defaultLevel = 0;

    // Low, Medium and High, for when the content file is missing or broken.
    static QualityTable BuiltIn();
    // The file's levels; nullopt with `error` saying what is wrong when there is no usable level.
    // Bad values of one level are logged, replaced by their defaults, and the level kept.
    static std::optional<QualityTable> Parse(std::string_view json, std::string& error);
};

class QualitySettings final : public System {
public:
    explicit QualitySettings(QualityTable table);
    ~QualitySettings() override;
    const char* Name() const override { return "Quality"; }

    // The engine's quality service; null when no engine runs.
    static QualitySettings* Instance();

    static int GetQualityLevel();
    // Switches to level `index`, clamped to the levels there are (logged when out of range).
    // With applyExpensiveChanges false the render scale, which resizes the render target, keeps
    // its old value until a later call applies expensive changes; lights and fog switch at once.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
    static int levelCount();

    // What the renderer uses this frame.
    static float renderScale();
    static int maxObjectLights();
    static bool fogAllowed();

    const QualityTable& table() const { return table_; }

private:
    QualityTable table_;
    int current_ = 0;
    float renderScale_ = 1.0f;  // applied; lags the level until expensive changes are applied
};

}  // namespace engine
