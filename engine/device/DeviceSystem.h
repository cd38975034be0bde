// DeviceSystem: installs the device backend when the engine starts (TestDevice headless,
// DesktopDevice with a window), polls it once a frame and raises the Device facade's application
// events. When the engine stops it raises OnApplicationQuit and puts the default backend back.
#pragma once

#include "engine/core/System.h"

namespace engine {

class DeviceSystem final : public System {
public:
    explicit DeviceSystem(const EngineOptions& options);
    ~DeviceSystem() override;
    const char* Name() const override { return "Device"; }

    void OnFrameEnd() override;
    void OnApplicationPause(bool paused) override;
    void OnShutdown() override;
};

}  // namespace engine
