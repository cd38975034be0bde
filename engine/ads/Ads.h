// Ads: the ads SDK as game code calls it. The installed backend is DesktopAds in windowed runs (a
// local stand-in: no real ad is ever requested) and ScriptedAds headless and in tests. Every
// callback reaches the caller on the main thread at the start of a frame, whatever thread the
// backend used.
//
//   Ads::Initialize();
//   Ads::Load(AdFormat::Rewarded, rewardedId, [this](std::shared_ptr<LoadedAd> ad, const std::string& error)
//   {
//       if (!ad) { Log::Warning("[Ads] Rewarded load error: " + error); return; }
//       rewarded = ad;
//   });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdFormat.h"
#include "engine/ads/AdsBackend.h"
#include "engine/ads/LoadedAd.h"

namespace engine {

class Ads {
public:
    using LoadedCallback = std::function<void(std::shared_ptr<LoadedAd> ad, const std::string& error)>;

    static void Initialize(std::function<void()> onComplete = {});
    // Requests an ad for the unit; `onLoaded` gets the ad, or null and the error text.
    static void Load(AdFormat format, const std::string& adUnitId, LoadedCallback onLoaded);

    // The running engine's backend; null when no engine runs.
    static AdsBackend* backend();
    // Replaces the running engine's backend and returns it for scripting.
    template <class B>
    static B* Install(std::unique_ptr<B> backend) {
        B* raw = backend.get();
        SetBackend(std::move(backend));
        return raw;
    }
    static void SetBackend(std::unique_ptr<AdsBackend> backend);
};

}  // namespace engine
