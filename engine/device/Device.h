// Device: facts about the device the game runs on and the system services it offers. On desktop
// these come from the environment; on a phone from the platform. Tests may pin them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

class Device {
public:
    // The user's interface language (desktop: LC_ALL, LC_MESSAGES or LANG, e.g. "tr_TR.UTF-8").
    static SystemLanguage systemLanguage();
    // Pins the answer (tests); nullopt goes back to asking the system.
    static void OverrideSystemLanguage(std::optional<SystemLanguage> language);
    // Maps a POSIX locale name ("tr_TR.UTF-8", "en", "C") to a language.
    static SystemLanguage LanguageFromLocale(const std::string& locale);
};

}  // namespace engine
