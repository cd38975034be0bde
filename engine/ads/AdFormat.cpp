/*
 * Gives an ad format a fixed name, with "Unknown" for a number cast to the enum that matches no
 * enumerator.
 */
#include "engine/ads/AdFormat.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::AppOpen:
            return "AppOpen";
    }
    return "Unknown";
}

}  // namespace engine
