// AdManager: the simpler ads service the hint system asks for a rewarded ad. By the book it counts
// the ad as watched at once and calls the success callback without showing anything. With
// `showRewardedThroughAdsService` set (the game's content sets it) and a rewarded ad ready in the
// AdsManager, that ad is shown instead: success when it is watched to the end, failure when it is
// closed before. The first instance survives scene loads; a later one destroys its own object.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

class AdManager : public engine::Behaviour {
public:
    static engine::Ref<AdManager> Instance;

    bool showRewardedThroughAdsService = false;

    void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail = {});

    void Awake() override;
    void OnDestroy() override;
};
