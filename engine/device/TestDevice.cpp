/*
 * Records each request before answering it, with the scripted value when one is set and a computed
 * default otherwise.
 */
#include "engine/device/TestDevice.h"

#include "engine/device/Device.h"
#include "engine/device/UrlPolicy.h"
#include "engine/net/NetworkAccess.h"

namespace engine {

bool TestDevice::TryOpenUrl(std::string_view url) {
    openedUrls.emplace_back(url);
    // An empty std::function tests false, which selects the policy; a set one replaces the policy
    // entirely, so it may accept other schemes.
    return openUrl ? openUrl(url) : UrlPolicy::IsOpenable(url);
}

SystemLanguage TestDevice::Language() {
    return language ? *language : Device::LanguageFromEnvironment();
}

Reachability TestDevice::NetworkReachability() {
    if (reachability) return *reachability;
    return NetworkAccess::enabled() ? Reachability::LocalNetwork : Reachability::None;
}

bool TestDevice::TryOpenSettingsScreen(std::string_view action) {
    settingsScreens.emplace_back(action);
    return settingsScreenResult;
}

}  // namespace engine
