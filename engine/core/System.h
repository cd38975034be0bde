// System: an engine service that takes part in the frame (physics, UI events, animation, audio,
// rendering, ...). Each registers itself once with ENGINE_SYSTEM and the engine creates one of
// every registered system when it starts, in ascending `priority`. Every hook is optional.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;
struct EngineOptions;

class System {
public:
    virtual ~System() = default;
    virtual const char* Name() const = 0;

    // Frame steps, in frame order (see Engine::Step).
    virtual void OnInput() {}
    // One fixed step of `dt` game seconds, after every FixedUpdate of that step.
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnUIEvents() {}
    virtual void OnAnimate(float /*dt*/) {}
    virtual void OnNavigate(float /*dt*/) {}
    virtual void OnAudio() {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    // The application goes to the background (true) or comes back (false), after the components
    // heard it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The engine is about to destroy every object (shutdown); release what refers to them.
    virtual void OnShutdown() {}
    // The shortest frame this system asks of a free-running loop (Engine::Run), real seconds; 0
    // asks nothing. A window whose swap does not wait for the display asks for its refresh period.
    virtual double MinFramePeriod() const { return 0; }
};

class SystemRegistry {
public:
    // Returns null to leave the system out (for example no window when headless).
    using Factory = std::function<std::unique_ptr<System>(const EngineOptions&)>;
    static bool Register(std::string name, int priority, Factory factory);

    struct Entry {
        std::string name;
        int priority;
        Factory factory;
    };
    static const std::vector<Entry>& Entries();
};

}  // namespace engine

#define ENGINE_SYSTEM(Name, Priority, FactoryExpr)                \
    [[maybe_unused]] static const bool Name##_system_registered = \
        ::engine::SystemRegistry::Register(#Name, Priority, FactoryExpr)
