#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"

std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view flag) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--scene") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            o.scene = std::string(*v);
        } else if (arg == "--frames") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            int n = 0;
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || ptr != v->data() + v->size() || n < 0) {
                error = "--frames needs a whole number of frames, got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (arg == "--data-dir") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            o.dataDir = std::string(*v);
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return o;
}

const char* CommandLineUsage() {
    return "usage: kilnhollow [--headless] [--scene NAME] [--frames N] [--data-dir DIR]\n"
           "  --headless      no window, no sound card; prints one summary line at exit\n"
           "  --scene NAME    start in scene NAME instead of the first scene of the build\n"
           "  --frames N      stop after N frames\n"
           "  --data-dir DIR  keep the player's stored data in DIR\n";
}

int RunGame(const AppOptions& app) {
    engine::EngineOptions options;
    options.headless = true;  // the window arrives with the renderer
    options.prefsFile = app.dataDir.empty() ? engine::Prefs::DefaultPath("kilnhollow") : app.dataDir / "prefs.db";
    engine::Engine engine(options);

    std::string scene = app.scene;
    if (scene.empty()) scene = engine::SceneManager::GetSceneNameByBuildIndex(0);
    if (scene.empty()) scene = "MainMenu";
    const bool loaded = engine::SceneManager::LoadSceneNow(scene);

    const int frames = app.frames >= 0 ? app.frames : 600;
    constexpr float kStep = 1.0f / 60.0f;
    engine.StepFrames(frames, kStep);

    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    std::printf("headless run: scene=%s frames=%lld game_time=%.3f objects=%zu loaded=%s\n",
                active.name().c_str(), static_cast<long long>(engine::Time::frameCount()),
                engine::Time::time(), active.objectCount() + engine.world().persistentScene().objectCount(),
                loaded ? "yes" : "no");
    return 0;
}
