#include "engine/core/DevTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The developer tools are on in the debug and asan builds and off in release, so nothing a player
// can reach in a shipped build adds coins or logs probes. This build's own switch is checked by
// each tool's test (the wallet's key, the UI probe).
TEST(DevTools, PresetsTurnThemOnForDebugAndAsanAndOffForRelease) {
    const std::filesystem::path presets =
        std::filesystem::path(GAME_CONTENT_DIR).parent_path() / "CMakePresets.json";
    std::ifstream in(presets);
    ASSERT_TRUE(in) << presets;
    const nlohmann::json json = nlohmann::json::parse(in);
    std::map<std::string, std::string> setting;
    for (const nlohmann::json& preset : json.at("configurePresets")) {
        const nlohmann::json& cache = preset.value("cacheVariables", nlohmann::json::object());
        if (cache.contains("GAME_DEV_TOOLS")) setting[preset.at("name")] = cache.at("GAME_DEV_TOOLS");
    }
    EXPECT_EQ(setting["debug"], "ON");
    EXPECT_EQ(setting["asan"], "ON");
    EXPECT_EQ(setting["release"], "OFF");
}

}  // namespace
