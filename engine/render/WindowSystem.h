// WindowSystem: owns the window of a windowed run and pumps its events at the very start of each
// frame, before scripted input and before the input step turns raw events into the frame's state.
// Headless engines have none.
#pragma once

#include <memory>

#include "engine/core/System.h"

namespace engine {

class Window;

class WindowSystem final : public System {
public:
    explicit WindowSystem(std::unique_ptr<Window> window);
    ~WindowSystem() override;
    const char* Name() const override { return "Window"; }
    void OnInput() override;
    double MinFramePeriod() const override;

    Window* window() const { return window_.get(); }

private:
    std::unique_ptr<Window> window_;
};

}  // namespace engine
