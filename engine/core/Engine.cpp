/*
 * Builds the engine's services and registered systems, drives them frame by frame and takes them
 * down in a set order. Run feeds Step with measured time and StepFrames with a given dt. Step
 * first updates the shared Time state, then calls the world, tasks, timers and systems in turn.
 * Game time too short for a fixed step is carried to the next frame in fixedAccumulator_. A quit
 * request is only a flag that both loops check between frames.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <thread>

#include "engine/core/InvokeTimers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (g_engine) Log::Error("[Engine] a second engine was created while one is running");
    // Set before the services are built, so Current() already answers inside their constructors
    // and the system factories.
    g_engine = this;
    Time::State() = TimeState{};
    Screen::SetSize(options_.windowWidth, options_.windowHeight);
    if (options_.prefsFile.empty()) {
        Prefs::OpenInMemory();
    } else {
        Prefs::Open(options_.prefsFile);
    }
    Random::InitState(options_.randomSeed);
    clock_ = options_.clock ? options_.clock : std::make_shared<SystemClock>();
    scheduler_ = std::make_unique<TaskScheduler>();
    invokes_ = std::make_unique<InvokeTimers>();
    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneManager>();
    for (const SystemRegistry::Entry& entry : SystemRegistry::Entries()) {
        // A factory may return null, which leaves its system out of this engine.
        if (std::unique_ptr<System> system = entry.factory(options_)) systems_.push_back(std::move(system));
    }
}

Engine::~Engine() {
    world_->SendApplicationQuit();
    for (auto& s : systems_)
        s->OnShutdown();
    world_->UnloadAll();
    world_.reset();
    // Systems go in reverse order of creation, after every object that might refer to them.
    while (!systems_.empty())
        systems_.pop_back();
    scenes_.reset();
    invokes_.reset();
    scheduler_.reset();
    // Like a phone platform on a normal quit, whatever was set and not yet saved is kept.
    Prefs::Save();
    Prefs::Close();
    // Cleared only while it still points here, since an engine created later has taken the pointer
    // over.
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() {
    // Needs a live engine; TryCurrent returns null when there is none.
    return *g_engine;
}
Engine* Engine::TryCurrent() {
    return g_engine;
}

void Engine::AddSystem(std::unique_ptr<System> system) {
    if (system) systems_.push_back(std::move(system));
}

void Engine::RunFixedSteps() {
    TimeState& t = Time::State();
    // With a step of 0.02 s, 0.05 s of game time runs two steps and leaves 0.01 s for the next
    // frame.
    fixedAccumulator_ += t.deltaTime;
    // A tiny tolerance keeps exact multiples of the step (0.04 s = 2 x 0.02 s) from losing a step.
    while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
        world_->RunPendingStarts();
        t.inFixedTimeStep = true;
        world_->RunFixedUpdate();
        for (auto& s : systems_)
            s->OnFixedStep(t.fixedDeltaTime);
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = false;
        fixedAccumulator_ -= t.fixedDeltaTime;
    }
    // The tolerance can let a step run slightly early, which leaves a tiny negative rest.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::Step(float dt) {
    TimeState& t = Time::State();
    // Negated so that NaN, which fails every comparison, becomes 0 just as negative values do.
    if (!(dt >= 0.0f)) dt = 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.realtime += dt;
    // The cap comes before timeScale and touches game time only. With a cap of 0.1 and a timeScale
    // of 0.5, a 0.4 s hitch moves time by 0.05 s and unscaledTime by 0.4 s.
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    for (auto& s : systems_)
        s->OnInput();
    RunFixedSteps();
    for (auto& s : systems_)
        s->OnUIEvents();
    world_->RunPendingStarts();
    world_->RunUpdate();
    scheduler_->ResumeFrame();
    invokes_->Run();
    world_->ProcessDelayedDestroys();
    for (auto& s : systems_)
        s->OnAnimate(t.deltaTime);
    for (auto& s : systems_)
        s->OnNavigate(t.deltaTime);
    world_->RunLateUpdate();
    for (auto& s : systems_)
        s->OnAudio();
    for (auto& s : systems_)
        s->OnRender();
    scheduler_->ResumeEndOfFrame();
    for (auto& s : systems_)
        s->OnFrameEnd();
    world_->ProcessDestroys();
    scenes_->ProcessFrameEnd();
    // A second pass, so destroys queued by ProcessFrameEnd do not wait for the next frame.
    world_->ProcessDestroys();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Step(dt);
}

void Engine::Run() {
    double last = clock_->Now();
    constexpr double kMinFrame = 1.0 / 240.0;
    while (!quitRequested_) {
        // Where nothing else waits (a swap without vsync), frames are paced so the loop does not
        // spin; StepFrames (tests, screenshots, benchmarks) is never paced.
        double minFrame = kMinFrame;
        for (const auto& s : systems_)
            minFrame = std::max(minFrame, s->MinFramePeriod());
        double now = clock_->Now();
        if (now - last < minFrame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(minFrame - (now - last)));
            now = clock_->Now();
        }
        // The clock was read again after the sleep, so the wait is part of dt; the time Step
        // itself takes counts toward the next frame.
        Step(static_cast<float>(now - last));
        last = now;
    }
}

void Engine::SendApplicationPause(bool paused) {
    world_->SendApplicationPause(paused);
    for (auto& s : systems_)
        s->OnApplicationPause(paused);
}

}  // namespace engine
