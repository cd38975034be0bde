// Device: the device the game runs on and the system services it offers, through the installed
// backend (engine/device/DeviceBackend.h): DesktopDevice in windowed runs, TestDevice headless.
//
//   if (!Device::TryOpenUrl(storeAppLink)) (void)Device::TryOpenUrl(storeWebPage);
//   Device::TryOpenUrl(MailtoLink::Build(address, subject, body));
//   if (Device::reachability() == Reachability::None) ShowOffline();
//   Subscription s = Device::OnApplicationPause.Subscribe([](bool paused) { ... });
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/device/DeviceBackend.h"

namespace engine {

class Device {
public:
    [[nodiscard]] static bool TryOpenUrl(std::string_view url);
    // This installation's identifier, the same on every launch.
    static std::string deviceUniqueIdentifier();
    // The application's package identifier and product name (settings).
    static std::string identifier();
    static std::string productName();
    // The user's interface language (desktop: LC_ALL, LC_MESSAGES or LANG, e.g. "tr_TR.UTF-8").
    static SystemLanguage systemLanguage();
    static Reachability reachability();
    [[nodiscard]] static bool TryOpenSettingsScreen(std::string_view action);

    // The application went to the background (true) or came back (false); raised after the
    // components' OnApplicationPause.
    static Event<bool> OnApplicationPause;
    // The application is quitting (the engine is shutting down).
    static Event<> OnApplicationQuit;

    // Installs a backend and returns it for scripting; the engine installs one when it starts and
    // puts the default (a TestDevice) back when it stops.
    template <class B>
    static B* Install(std::unique_ptr<B> backend) {
        B* raw = backend.get();
        SetBackend(std::move(backend));
        return raw;
    }
    static void SetBackend(std::unique_ptr<DeviceBackend> backend);
    static DeviceBackend& backend();

    // Pins the language answer (tests); nullopt goes back to asking the backend.
    static void OverrideSystemLanguage(std::optional<SystemLanguage> language);
    // Maps a POSIX locale name ("tr_TR.UTF-8", "en", "C") to a language.
    static SystemLanguage LanguageFromLocale(const std::string& locale);
    // The language of the first set locale variable of LC_ALL, LC_MESSAGES and LANG.
    static SystemLanguage LanguageFromEnvironment();
};

}  // namespace engine
