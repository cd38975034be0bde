#include "engine/render/WindowSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace engine {

WindowSystem::WindowSystem(std::unique_ptr<Window> window) : window_(std::move(window)) {}

WindowSystem::~WindowSystem() = default;

void WindowSystem::OnInput() {
    window_->PumpEvents();
    window_->ApplyCursor();
}

double WindowSystem::MinFramePeriod() const {
    return window_->SwapWaits() ? 0.0 : window_->RefreshPeriod();
}

namespace {
std::unique_ptr<System> MakeWindowSystem(const EngineOptions& options) {
    if (options.headless) return nullptr;
    std::unique_ptr<Window> window =
        Window::TryCreate(options.windowTitle, options.windowWidth, options.windowHeight);
    if (!window) return nullptr;
    return std::make_unique<WindowSystem>(std::move(window));
}
}  // namespace

// Before the input step (-1000) and scripted input, so this frame's events are queued in time.
ENGINE_SYSTEM(WindowSystem, -2000, MakeWindowSystem);

}  // namespace engine
