// Engine: the frame loop and the owner of every engine service.
//
//   EngineOptions options;            // headless by default: null renderer, silent audio
//   Engine engine(options);
//   SceneManager::LoadSceneNow("MainMenu");
//   for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);   // exact, repeatable steps
//
// One frame (Step):
//   1 input  2 fixed steps for the accumulated game time (FixedUpdate, physics, contacts)
//   3 UI events  4 Update  5 resumable tasks and Invoke timers  6 animators, navigation agents
//   7 LateUpdate  8 audio  9 render  10 end-of-frame tasks  11 deferred destroys, scene switch.
// One engine exists at a time; Engine::Current() reaches it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class World;
class TaskScheduler;
class SceneManager;
class InvokeTimers;

struct EngineOptions {
    // No window, no GL, no sound card, no network: what tests and --headless runs use.
    bool headless = true;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string windowTitle = "Kilnhollow";
    // Real audio output (a sound card); otherwise the loopback device renders into memory.
    bool audioOutput = false;
    // Real network access (HTTP, UDP, host names). Off: every request fails at once as offline, so
    // headless runs never wait on a network (engine/net/NetworkAccess.h).
    bool network = false;
    // Preferences file; empty: in-memory store (tests). The app passes the user's data directory.
    std::filesystem::path prefsFile;
    uint32_t randomSeed = 12345;
    // Source of real time for Run(); null: the system clock.
    std::shared_ptr<Clock> clock;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of exactly `dt` seconds of real time (game time advances dt * timeScale).
    void Step(float dt);
    void StepFrames(int frames, float dt);
    // Runs frames on the real clock until Quit() or the window closes; for windowed play.
    void Run();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void SendApplicationPause(bool paused);

    const EngineOptions& options() const { return options_; }
    World& world() { return *world_; }
    TaskScheduler& scheduler() { return *scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    InvokeTimers& invokes() { return *invokes_; }

    template <class S>
    S* GetSystem() const {
        for (const auto& s : systems_) {
            if (S* found = dynamic_cast<S*>(s.get())) return found;
        }
        return nullptr;
    }
    void AddSystem(std::unique_ptr<System> system);
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

private:
    void RunFixedSteps();

    EngineOptions options_;
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<TaskScheduler> scheduler_;
    std::unique_ptr<InvokeTimers> invokes_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<System>> systems_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
