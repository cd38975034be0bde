// DesktopDevice: the device backend of windowed desktop runs. URLs go to the desktop's opener
// (`xdg-open`), started directly with an argument vector (never through a shell) and only for
// http, https and mailto (engine/device/UrlPolicy.h); the language comes from the locale
// variables; reachability from the network interfaces; there are no settings screens.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/ApplicationSettings.h"
#include "engine/device/DeviceBackend.h"

namespace engine {

class DesktopDevice final : public DeviceBackend {
public:
    struct Options {
        // The opener program, looked up on PATH; it gets the URL as its one argument.
        std::string opener = "xdg-open";
        // Real seconds to wait for the opener's exit status. An opener still running then counts
        // as having opened the URL (it is reaped later).
        double openerWaitSeconds = 1.0;
        // Where the device id is kept; empty: a new id for this run.
        std::filesystem::path idFile;
        ApplicationSettings application;
    };

    explicit DesktopDevice(Options options);
    ~DesktopDevice() override;

    const char* Name() const override { return "desktop"; }
    [[nodiscard]] bool TryOpenUrl(std::string_view url) override;
    std::string DeviceId() override;
    std::string PackageId() override { return options_.application.packageId; }
    std::string ProductName() override { return options_.application.productName; }
    SystemLanguage Language() override;
    Reachability NetworkReachability() override;
    [[nodiscard]] bool TryOpenSettingsScreen(std::string_view action) override;
    void Poll() override;

    // Openers started and not yet reaped.
    size_t RunningOpeners() const { return running_.size(); }

private:
    Options options_;
    std::string deviceId_;
    std::vector<pid_t> running_;
};

}  // namespace engine
