/*
 * Ties the device backend's lifetime to this system object: the constructor installs one, the
 * destructor removes it. In between, the engine's callbacks are passed on to the backend's Poll
 * and to the Device events.
 */
#include "engine/device/DeviceSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/TestDevice.h"

namespace engine {

ENGINE_SYSTEM(DeviceSystem, -1900,
              [](const EngineOptions& options) { return std::make_unique<DeviceSystem>(options); });

DeviceSystem::DeviceSystem(const EngineOptions& options) {
    ApplicationSettings application = ApplicationSettings::Load();
    if (options.headless) {
        Device::SetBackend(std::make_unique<TestDevice>(std::move(application)));
        return;
    }
    DesktopDevice::Options desktop;
    // The path is set only when a preferences file is known: "/data/prefs" gives
    // "/data/device-id".
    desktop.application = std::move(application);
    // Beside the preferences, so that the id outlives a reset of them.
    if (!options.prefsFile.empty()) desktop.idFile = options.prefsFile.parent_path() / "device-id";
    Device::SetBackend(std::make_unique<DesktopDevice>(std::move(desktop)));
}

DeviceSystem::~DeviceSystem() {
    // Null empties the slot; the next Device::backend() call fills it with a TestDevice.
    Device::SetBackend(nullptr);
}

void DeviceSystem::OnFrameEnd() {
    Device::backend().Poll();
}

void DeviceSystem::OnApplicationPause(bool paused) {
    Device::OnApplicationPause.Raise(paused);
}

void DeviceSystem::OnShutdown() {
    // The backend is still installed here, so quit handlers can use Device.
    Device::OnApplicationQuit.Raise();
}

}  // namespace engine
