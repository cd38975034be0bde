// DesktopAdsSettings: how the desktop ads stand-in behaves, from the content file
// Settings/Ads.json. Times are real seconds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DesktopAdsSettings {
    double loadDelaySeconds = 1.0;  // from the request to the loaded (or failed) callback
    bool failLoads = false;         // every load fails with "No fill", as with no network
    double adSeconds = 5.0;         // the ad card's countdown; a rewarded ad pays when it ends
    double expiryHours = 4.0;       // a loaded ad can no longer be shown after this (UTC wall time)

    // Members left out keep their defaults; nullopt with `error` on a wrong type or range.
    static std::optional<DesktopAdsSettings> Parse(std::string_view json, std::string& error);
    static DesktopAdsSettings Load();
};

}  // namespace engine
