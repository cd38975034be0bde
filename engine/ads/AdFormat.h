// AdFormat: the full-screen ad formats the game uses, and what a watched ad pays.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class AdFormat : int32_t { Rewarded = 0, RewardedInterstitial = 1, AppOpen = 2 };

// "Rewarded", "RewardedInterstitial", "AppOpen".
const char* AdFormatName(AdFormat format);

// True for the formats whose viewers earn a reward (not app-open ads).
inline bool IsRewardedFormat(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// What the ad network says a watched ad earned; the game decides what it pays itself.
struct AdReward {
    std::string type = "reward";
    int32_t amount = 1;
};

}  // namespace engine
