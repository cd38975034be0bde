// DeviceBackend: what a platform provides behind the Device facade (engine/device/Device.h). One
// backend is installed at a time: DesktopDevice for windowed desktop runs, TestDevice for headless
// runs and tests; an Android backend would start intents and read the platform's ids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage : int32_t {
    Unknown = 0,
    English,
    German,
    French,
    Indonesian,
    Italian,
    Japanese,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Hindi,
    Other
};

// How the device reaches the internet, as far as it can tell without asking anyone.
enum class Reachability : int32_t { None = 0, Carrier = 1, LocalNetwork = 2 };

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual const char* Name() const = 0;

    // Hands a URL to the platform's handler (browser, mail app, store). False when it was refused
    // or the handler reported a failure, so a caller can fall back (a store link to its web page).
    [[nodiscard]] virtual bool TryOpenUrl(std::string_view url) = 0;
    // An identifier of this installation, the same on every launch.
    virtual std::string DeviceId() = 0;
    // The application's package identifier ("com.example.game") and its product name.
    virtual std::string PackageId() = 0;
    virtual std::string ProductName() = 0;
    virtual SystemLanguage Language() = 0;
    virtual Reachability NetworkReachability() = 0;
    // Opens one of the platform's settings screens by its action name
    // ("android.settings.WIFI_SETTINGS"). Android: starts an activity with an intent of that action
    // from the current activity, false when that throws. Desktop: there are none.
    [[nodiscard]] virtual bool TryOpenSettingsScreen(std::string_view action) = 0;
    // Once a frame on the main thread (housekeeping such as reaping finished helper processes).
    virtual void Poll() {}
};

}  // namespace engine
