// Steady-state frame figures in the player level (PlayerTest) with the player walking:
//  - heap allocations per frame, headless and rendered (the real GL ES renderer under SDL's
//    offscreen video driver). Goal: 0.
//  - resident memory after 1 and after 1,200 rendered frames. Goal: equal within 5 MB.
// A timed run printing figures (it counts allocations by replacing the global operator new, so it
// is a plain program rather than a Google Benchmark suite). Run from a release build:
// build/release/bench/FrameBench.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace {

std::atomic<long> g_allocations{0};

// Resident set size of this process, megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Figures {
    double allocationsPerFrame = 0;
    double residentAfterFirst = 0;  // MB
    double residentAfterLast = 0;   // MB
    bool loaded = false;
};

// Runs the player level: one frame, then `warmup` frames of walking, then `measured` frames whose
// allocations are counted.
Figures Run(bool rendered, int warmup, int measured) {
    Figures f;
    engine::EngineOptions options;
    options.headless = !rendered;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    engine::Engine engine(options);
    if (!engine::SceneManager::LoadSceneNow("PlayerTest")) return f;
    f.loaded = true;
    constexpr float kFrame = 1.0f / 60.0f;
    // Walk forward with the keyboard, so the body, the camera, the footsteps and the HUD all work.
    engine::Input::InjectKey(engine::KeyCode::W, true);
    engine.Step(kFrame);
    f.residentAfterFirst = ResidentMegabytes();
    engine.StepFrames(warmup, kFrame);
    const long before = g_allocations.load();
    engine.StepFrames(measured, kFrame);
    f.allocationsPerFrame = static_cast<double>(g_allocations.load() - before) / measured;
    f.residentAfterLast = ResidentMegabytes();
    engine::Input::InjectKey(engine::KeyCode::W, false);
    return f;
}

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main() {
    engine::Log::SetQuiet(true);
    engine::Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
    const Figures headless = Run(false, 300, 600);
    std::printf("headless: %s, %.2f heap allocations per frame in steady state\n",
                headless.loaded ? "PlayerTest" : "PlayerTest did not load", headless.allocationsPerFrame);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const Figures rendered = Run(true, 299, 900);
    std::printf("rendered (offscreen GL ES): %s, %.2f heap allocations per frame in steady state\n",
                rendered.loaded ? "PlayerTest" : "PlayerTest did not load", rendered.allocationsPerFrame);
    std::printf("rendered resident memory: %.1f MB after 1 frame, %.1f MB after 1,200 frames (%+.1f MB)\n",
                rendered.residentAfterFirst, rendered.residentAfterLast,
                rendered.residentAfterLast - rendered.residentAfterFirst);
    return headless.loaded && rendered.loaded ? 0 : 1;
}
