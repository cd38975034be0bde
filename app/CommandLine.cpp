/*
 * Turns the argument list into an AppOptions, then carries that run through to an exit code.
 * ParseCommandLine only reads and checks flags; RunGame checks that what they name is there,
 * builds the engine, loads a scene and steps frames. The run ends as a headless summary, a
 * screenshot, a fixed number of frames or play until quit. SceneExists is the shared test of a
 * scene name, so the scenes listed in an error are ones --scene accepts.
 */
#include "app/CommandLine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/Content.h"
#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;  // seconds per frame of headless and screenshot runs
constexpr int kScreenshotFrames = 60;
constexpr int kMaxSize = 16384;      // pixels
constexpr int kMaxFrames = 1 << 30;  // about 207 days of frames at 60 a second

// A whole number in [lo, hi], or nullopt.
std::optional<int> ParseInt(std::string_view v, int lo, int hi) {
    int n = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character that does not fit, so "60fps" gives 60 with ptr at
    // the f, and only the comparison with the end rejects it. Empty text and numbers too big for
    // an int set ec.
    if (ec != std::errc() || ptr != v.data() + v.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

std::string ScenePath(std::string_view name) {
    return "Scenes/" + std::string(name) + ".json";
}

bool SceneExists(std::string_view name) {
    const std::string path = ScenePath(name);
    // An empty name would give "Scenes/.json". A name from the command line can hold "..", so the
    // path is checked before Resolve looks it up.
    return !name.empty() && engine::Content::IsSafeRelativePath(path) && engine::Content::Resolve(path);
}

std::string JoinScenes(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& s : scenes)
        text += (text.empty() ? "" : ", ") + s;
    return text.empty() ? "none" : text;
}

// True when SDL, not asked for a video driver, would pick one without a display: with no display it
// quietly takes its offscreen (or dummy) driver, and the player would get a game nobody can see.
// Asked before anything else opens, so the message is the first thing said.
bool NoDisplayUnasked() {
    // SDL_GetHint also sees the SDL_VIDEODRIVER environment variable, so a run that asks for
    // offscreen passes here.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;  // the window's own start reports it
    const char* driver = SDL_GetCurrentVideoDriver();
    // Compared before the quit, since SDL reports no current driver once video is down.
    const bool none =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return none;
}

// The headless summary; a scene that did not load (the run went on in the fallback) fails the run.
int RunHeadless(engine::Engine& engine, const AppOptions& app, bool loaded) {
    // Without --frames, 600 frames at kStep make 10 seconds of game time; an explicit 0 stays 0.
    const int frames = app.frames >= 0 ? app.frames : 600;
    engine.StepFrames(frames, kStep);
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    std::printf("headless run: scene=%s frames=%lld game_time=%.3f objects=%zu loaded=%s\n",
                active.name().c_str(), static_cast<long long>(engine::Time::frameCount()),
                engine::Time::time(), active.objectCount() + engine.world().persistentScene().objectCount(),
                loaded ? "yes" : "no");
    return loaded ? 0 : 1;
}

int RunScreenshot(engine::Engine& engine, engine::RenderSystem& render, const AppOptions& app) {
    // ParseCommandLine refuses 0 here, but max keeps frames - 1 from going negative for options
    // filled in another way.
    const int frames = app.frames < 0 ? kScreenshotFrames : std::max(app.frames, 1);
    engine.StepFrames(frames - 1, kStep);
    // The request must come before the frame it is to catch: by default 59 frames run, then the
    // 60th is drawn and captured.
    render.RequestCapture();
    engine.Step(kStep);
    std::shared_ptr<engine::Texture> image = render.TakeCapture();
    if (!image) {
        std::fprintf(stderr, "screenshot: the renderer gave no pixels\n");
        return 1;
    }
    if (!engine::TryWritePngFile(*image, app.screenshot)) return 1;
    std::printf("screenshot: %s %dx%d frames=%lld\n", app.screenshot.string().c_str(), image->width(),
                image->height(), static_cast<long long>(engine::Time::frameCount()));
    return 0;
}

}  // namespace

// The first error ends the parse, and a repeated flag overwrites the earlier value. --help and
// --version only set a bool, so a bad option after them still fails the line.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Holds i by reference: taking a value moves i on, and the loop's ++i then reaches the
        // next flag. In "--frames 10 --headless" i goes from 1 to 2 here and to 3 in the loop. A
        // value is taken even if it starts with dashes.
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
            const std::optional<int> n = ParseInt(*v, 0, kMaxFrames);
            if (!n) {
                error = "--frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrames) +
                        ", got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            o.frames = *n;
        } else if (arg == "--width" || arg == "--height") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            const std::optional<int> n = ParseInt(*v, 1, kMaxSize);
            if (!n) {
                error = std::string(arg) + " needs a size in pixels from 1 to " + std::to_string(kMaxSize) +
                        ", got '" + std::string(*v) + "'";
                return std::nullopt;
            }
            (arg == "--width" ? o.width : o.height) = *n;
        } else if (arg == "--screenshot") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            o.screenshot = std::string(*v);
        } else if (arg == "--input") {
            auto v = value(arg);
            if (!v) return std::nullopt;
            o.inputScript = std::string(*v);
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
    // Flags are weighed against each other only after the loop, so their order does not matter.
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot draws with the real renderer; leave out --headless";
        return std::nullopt;
    }
    // Without --frames the count is -1, which passes and later becomes kScreenshotFrames.
    if (!o.screenshot.empty() && o.frames == 0) {
        error = "--screenshot needs at least 1 frame to draw, got --frames 0";
        return std::nullopt;
    }
    return o;
}

const char* CommandLineUsage() {
    return "usage: kilnhollow [--headless] [--scene NAME] [--frames N] [--screenshot FILE]\n"
           "                  [--width W] [--height H] [--input FILE] [--data-dir DIR] [--help] [--version]\n"
           "  --headless         no window, no sound card; prints one summary line at exit\n"
           "  --scene NAME       start in scene NAME instead of the first scene of the build\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  render N frames (default 60) and write the last one as a PNG\n"
           "                     (with SDL_VIDEODRIVER=offscreen no display is needed)\n"
           "  --width W          window or screenshot width in pixels (default 1280)\n"
           "  --height H         window or screenshot height in pixels (default 720)\n"
           "  --input FILE       play an input timeline (JSON) from the first frame\n"
           "  --data-dir DIR     keep the player's stored data in DIR\n"
           "  --help, -h         print this help and exit\n"
           "  --version          print the game's version and exit\n";
}

std::vector<std::string> AvailableScenes() {
    // Several roots can hold the same scene; the set keeps one of each name, in order.
    std::set<std::string> names;
    for (const std::filesystem::path& root : engine::Content::Roots()) {
        std::error_code ec;
        // With ec, a missing or unreadable Scenes directory ends the loop for that root instead of
        // throwing, and the next root starts with a fresh ec.
        for (std::filesystem::directory_iterator it(root / "Scenes", ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::filesystem::path& file = it->path();
            // BuildSettings.json lies among the scenes but holds the build list.
            if (file.extension() != ".json" || file.stem() == "BuildSettings") continue;
            if (SceneExists(file.stem().string())) names.insert(file.stem().string());
        }
    }
    return {names.begin(), names.end()};
}

int RunGame(const AppOptions& app) {
    // What the command line names must be there before anything opens.
    std::string scene = app.scene;
    if (!scene.empty() && !SceneExists(scene)) {
        std::fprintf(stderr, "no scene named '%s'; the scenes are: %s\n", scene.c_str(),
                     JoinScenes(AvailableScenes()).c_str());
        return 2;
    }
    if (!app.inputScript.empty()) {
        std::error_code ec;
        const std::string relative = app.inputScript.generic_string();
        // The timeline can be an ordinary path or one under a content root. Only its presence is
        // tested here; TryPlayFile reads it later, and a failure there returns 1, not 2.
        const bool found =
            std::filesystem::is_regular_file(app.inputScript, ec) ||
            (engine::Content::IsSafeRelativePath(relative) && engine::Content::Resolve(relative));
        if (!found) {
            std::fprintf(stderr, "--input %s: not found\n", app.inputScript.string().c_str());
            return 2;
        }
    }

    if (!app.headless && NoDisplayUnasked()) {
        std::fprintf(stderr,
                     "no display to open the game's window on (is DISPLAY or WAYLAND_DISPLAY set?); run with "
                     "--headless to play without a window, or set SDL_VIDEODRIVER=offscreen to draw "
                     "--screenshot FILE without a display\n");
        return 1;
    }

    engine::EngineOptions options;
    options.headless = app.headless;
    // Windowed play is heard on the sound card; headless and screenshot runs mix into memory.
    options.audioOutput = !app.headless && app.screenshot.empty();
    // Likewise only windowed play reaches the network; headless and screenshot runs stay offline.
    options.network = !app.headless && app.screenshot.empty();
    options.windowWidth = app.width;
    options.windowHeight = app.height;
    options.prefsFile =
        app.dataDir.empty() ? engine::Prefs::DefaultPath("kilnhollow") : app.dataDir / "prefs.db";
    engine::Engine engine(options);

    engine::RenderSystem* render = engine.GetSystem<engine::RenderSystem>();
    // A headless run may go on with no renderer. For the others the next check makes sure render
    // is not null, which RunScreenshot relies on when it is given *render.
    const bool drawing = render && render->renderer().HasPixels();
    if (!app.headless && !drawing) {
        std::fprintf(stderr, "no window or GL ES 3.0 context (see the log above)\n");
        return 1;
    }

    // No scene asked for: the first scene of the build list that is there.
    for (int i = 0; scene.empty() && i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        // scene.empty() in the loop condition ends the search at the first hit and skips it when
        // --scene was given. If entry 0 has no file and entry 1 has, entry 1 is used and entry 2
        // is not looked at.
        const std::string candidate = engine::SceneManager::GetSceneNameByBuildIndex(i);
        if (SceneExists(candidate)) scene = candidate;
    }
    if (scene.empty()) {
        std::fprintf(stderr,
                     "no scene to start: none of the scenes of Scenes/BuildSettings.json is there; the "
                     "scenes are: %s\n",
                     JoinScenes(AvailableScenes()).c_str());
        return 2;
    }
    // A failed load does not stop the run; loaded is carried on so that headless and screenshot
    // runs can return 1.
    const bool loaded = engine::SceneManager::LoadSceneNow(scene);

    // Comes after the load and before any frame is stepped, so the timeline begins with the first
    // frame.
    if (!app.inputScript.empty() && !engine::ScriptedInput::TryPlayFile(app.inputScript)) return 1;

    if (app.headless) return RunHeadless(engine, app, loaded);
    if (!app.screenshot.empty()) {
        const int code = RunScreenshot(engine, *render, app);
        // The PNG is already written by now, so the message names the scene it shows.
        if (code == 0 && !loaded) {
            std::fprintf(stderr, "screenshot: scene '%s' did not load; the picture shows '%s'\n",
                         scene.c_str(), engine::SceneManager::GetActiveScene().name().c_str());
            return 1;
        }
        return code;
    }
    // Here 0 is a real count and only the negative default reaches Run.
    if (app.frames >= 0) {
        engine.StepFrames(app.frames, kStep);
    } else {
        engine.Run();
    }
    return 0;
}
