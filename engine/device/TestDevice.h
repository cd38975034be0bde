// TestDevice: the device backend of headless runs and tests. It opens nothing: it records every
// URL and settings screen asked for and answers what the test scripted. By default it accepts the
// URLs the desktop would open (http, https, mailto) and refuses the rest, so a store's app link
// fails as it does on the desktop; reachability follows the network switch unless pinned.
//
//   auto* device = Device::Install(std::make_unique<TestDevice>());
//   device->openUrl = [](std::string_view) { return false; };   // every link fails
//   ... EXPECT_EQ(device->openedUrls, (std::vector<std::string>{"market://...", "https://..."}));
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/ApplicationSettings.h"
#include "engine/device/DeviceBackend.h"

namespace engine {

class TestDevice final : public DeviceBackend {
public:
    TestDevice() = default;
    explicit TestDevice(ApplicationSettings application) : application(std::move(application)) {}

    // Scripted answers.
    std::function<bool(std::string_view url)> openUrl;  // null: the desktop's scheme rule
    std::string deviceId = "0123456789abcdef0123456789abcdef";
    ApplicationSettings application;
    std::optional<SystemLanguage> language;    // null: from the locale variables
    std::optional<Reachability> reachability;  // null: LocalNetwork while the network is on
    bool settingsScreenResult = false;

    // What the game asked for, in order.
    std::vector<std::string> openedUrls;       // every URL, opened or not
    std::vector<std::string> settingsScreens;  // every settings action

    const char* Name() const override { return "test"; }
    [[nodiscard]] bool TryOpenUrl(std::string_view url) override;
    std::string DeviceId() override { return deviceId; }
    std::string PackageId() override { return application.packageId; }
    std::string ProductName() override { return application.productName; }
    SystemLanguage Language() override;
    Reachability NetworkReachability() override;
    [[nodiscard]] bool TryOpenSettingsScreen(std::string_view action) override;
};

}  // namespace engine
