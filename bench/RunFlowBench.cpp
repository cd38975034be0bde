// The run's figures from the shipped content: process start to the first interactive frame of
// "MainMenu" (headless and with a window under SDL's offscreen driver), a mode chosen in the menu
// to the first frame of "GameScene", one whole game step of "GameScene" headless, and the game's
// peak memory (the real executable, from the menu into the house for 600 frames).
//
//   build/release/bench/RunFlowBench                      # figures, then the step benchmarks
//   SDL_VIDEODRIVER=offscreen build/release/bench/RunFlowBench
//
// Start-up is timed across processes: the parent notes the monotonic clock, starts this program
// again in its child mode, and the child prints the clock once its first menu frame has run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "run/Menu/GameMenuController.h"

extern char** environ;

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Child mode: an engine, the menu, its first frame; prints the monotonic clock then.
int StartupChild(bool window) {
    Log::SetQuiet(true);
    EngineOptions options;
    options.headless = !window;
    Engine engine(options);
    if (window) {
        RenderSystem* render = engine.GetSystem<RenderSystem>();
        if (!render || !render->renderer().HasPixels()) return 3;
    }
    if (!SceneManager::LoadSceneNow("MainMenu")) return 4;
    engine.Step(kFrame);
    std::printf("%.3f\n", MonotonicMs());
    std::fflush(stdout);
    return 0;
}

// Runs `argv`; its exit code, its standard output and its peak resident memory in kilobytes.
struct ChildRun {
    int code = -1;
    std::string out;
    long maxRssKb = 0;
};
ChildRun Spawn(const std::vector<std::string>& args) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (err != 0) {
        close(pipeFds[0]);
        return run;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
        run.out.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssKb = usage.ru_maxrss;
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void ReportStartup(const char* self, bool window) {
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        const double before = MonotonicMs();
        const ChildRun run = Spawn({self, window ? "--startup-child=window" : "--startup-child=headless"});
        if (run.code != 0) {
            std::printf("start-up (%s): the child failed with %d\n", window ? "offscreen window" : "headless",
                        run.code);
            return;
        }
        ms.push_back(std::strtod(run.out.c_str(), nullptr) - before);
    }
    std::printf(
        "process start to first interactive frame of MainMenu (%s): median %.1f ms (min %.1f, max %.1f)\n",
        window ? "offscreen window" : "headless", Median(ms), *std::min_element(ms.begin(), ms.end()),
        *std::max_element(ms.begin(), ms.end()));
}

void ReportPeakMemory(bool window) {
#ifdef GAME_APP_PATH
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "runflowbench-data";
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {GAME_APP_PATH,           "--frames",   "600",        "--input",
                                     "Input/MenuToGame.json", "--data-dir", data.string()};
    const std::string shot = (std::filesystem::temp_directory_path() / "runflowbench.png").string();
    if (window) {
        args.insert(args.end(), {"--screenshot", shot});
    } else {
        args.insert(args.begin() + 1, "--headless");
    }
    const ChildRun run = Spawn(args);
    std::printf("peak memory of the game, menu into the house, 600 frames (%s): %.1f MB%s\n",
                window ? "offscreen window" : "headless", static_cast<double>(run.maxRssKb) / 1024.0,
                run.code == 0 ? "" : " (the run failed)");
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
#else
    (void)window;
#endif
}

// A mode chosen in the menu to the first frame of the game scene, in wall-clock time on the fixed
// headless step (the loader's minimum display time is game-clock time here and costs nothing).
void BM_MenuToFirstGameFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadSceneNow("MainMenu");
        engine.StepFrames(3, kFrame);
        GameMenuController* menu = FindObjectOfType<GameMenuController>();
        state.ResumeTiming();
        menu->Select_Kolay();
        int frames = 0;
        while (SceneManager::GetActiveScene().name() != "GameScene" && frames < 600) {
            engine.Step(kFrame);
            ++frames;
        }
        engine.Step(kFrame);
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_MenuToFirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Loading the game scene by itself and running its first frame.
void BM_GameSceneLoadAndFirstFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    for (auto _ : state) {
        SceneManager::LoadSceneNow("GameScene");
        engine.Step(kFrame);
    }
}
BENCHMARK(BM_GameSceneLoadAndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One whole frame of the game scene, headless, after it has settled.
void BM_GameSceneStep(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    SceneManager::LoadSceneNow("GameScene");
    engine.StepFrames(120, kFrame);
    for (auto _ : state)
        engine.Step(kFrame);
}
BENCHMARK(BM_GameSceneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--startup-child=headless") return StartupChild(false);
        if (arg == "--startup-child=window") return StartupChild(true);
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    ReportStartup(self.c_str(), false);
    if (std::getenv("SDL_VIDEODRIVER")) ReportStartup(self.c_str(), true);
    ReportPeakMemory(false);
    if (std::getenv("SDL_VIDEODRIVER")) ReportPeakMemory(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
