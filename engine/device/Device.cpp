/*
 * Forwards the static device queries to one process-wide backend object. SetBackend replaces that
 * object, and backend() builds a TestDevice when the slot is empty, so queries also work with no
 * engine running. The language answer takes a pinned override first and the backend second;
 * TestDevice in turn calls back into LanguageFromEnvironment here.
 */
#include "engine/device/Device.h"

#include <cctype>
#include <cstdlib>

#include "engine/device/TestDevice.h"

namespace engine {
namespace {

std::optional<SystemLanguage> g_override;

// A function-local static is built on the first call, so the slot is ready even for a caller that
// runs during static initialisation.
std::unique_ptr<DeviceBackend>& Current() {
    static std::unique_ptr<DeviceBackend> backend;
    return backend;
}

}  // namespace

Event<bool> Device::OnApplicationPause;
Event<> Device::OnApplicationQuit;

void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) {
    // The previous backend is destroyed here, so a raw pointer from an earlier Install dangles
    // afterwards.
    Current() = std::move(backend);
}

DeviceBackend& Device::backend() {
    std::unique_ptr<DeviceBackend>& b = Current();
    if (!b) b = std::make_unique<TestDevice>();
    return *b;
}

bool Device::TryOpenUrl(std::string_view url) {
    return backend().TryOpenUrl(url);
}

std::string Device::deviceUniqueIdentifier() {
    return backend().DeviceId();
}

std::string Device::identifier() {
    return backend().PackageId();
}

std::string Device::productName() {
    return backend().ProductName();
}

Reachability Device::reachability() {
    return backend().NetworkReachability();
}

bool Device::TryOpenSettingsScreen(std::string_view action) {
    return backend().TryOpenSettingsScreen(action);
}

SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
    std::string code;
    // Keeps the leading letters only: "tr_TR.UTF-8" stops at the underscore and gives "tr".
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // "C.UTF-8" is cut to "c" and names no language, so it maps to Unknown. A real code missing
    // from the table, such as "ko", ends as Other.
    if (code.empty() || code == "c" || code == "posix") return SystemLanguage::Unknown;
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static const Entry kTable[] = {
        {"en", SystemLanguage::English},    {"de", SystemLanguage::German},  {"fr", SystemLanguage::French},
        {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish},
        {"tr", SystemLanguage::Turkish},    {"hi", SystemLanguage::Hindi},
    };
    for (const Entry& e : kTable) {
        if (code == e.code) return e.language;
    }
    return SystemLanguage::Other;
}

SystemLanguage Device::LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty is skipped. The first non-empty one decides even when
        // it gives Unknown: LC_ALL=C hides LANG=tr_TR.UTF-8.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Device::systemLanguage() {
    if (g_override) return *g_override;
    return backend().Language();
}

void Device::OverrideSystemLanguage(std::optional<SystemLanguage> language) {
    g_override = language;
}

}  // namespace engine
