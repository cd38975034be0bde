// AdsManager: the game's ads service over the ads SDK (engine/ads). It keeps one rewarded, one
// rewarded-interstitial and one app-open ad loaded; a rewarded ad watched to the end pays its coins
// into the wallet once, however often the SDK reports the reward; the app-open ad shows when the app
// comes back to the foreground while it is fresh (under 4 hours old). Banner and interstitial ads
// are never shown. The first instance survives scene loads; a later one destroys its own object.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class LoadedAd;
}

class AdsManager : public engine::Behaviour {
public:
    enum class RewardGrant : int32_t { Coins10 = 0, Coins50 = 1, Coins100 = 2, Custom = 3 };

    static engine::Ref<AdsManager> Instance;

    AdsManager();
    ~AdsManager() override;

    bool autoInitOnStart = true;
    bool showAppOpenOnResume = true;
    // The ad network's published test units: no real ad is ever requested with them.
    std::string rewardedId = "ca-app-pub-3940256099942544/5224354917";
    std::string rewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
    std::string appOpenId = "ca-app-pub-3940256099942544/9257395921";

    // The age from which an app-open ad is no longer shown.
    static constexpr std::chrono::hours appOpenStale{4};
    // Device UTC clock (tests move it).
    std::function<std::chrono::system_clock::time_point()> utcNow = [] {
        return std::chrono::system_clock::now();
    };

    engine::Event<RewardGrant, int32_t> OnRewardGranted;

    bool ShowRewarded(RewardGrant grant, int32_t customCoins = 0);
    bool ShowRewardedCoins(int32_t coins) { return ShowRewarded(RewardGrant::Custom, coins); }
    bool ShowRewardedInterstitial(RewardGrant grant, int32_t customCoins = 0);
    // Shows the rewarded ad for a reward of the caller's own: `onReward` runs once when the ad was
    // watched to the end, `onNoReward` once when it closed or failed before that. False (and a new
    // load) when no ad is ready.
    bool ShowRewardedFor(std::function<void()> onReward, std::function<void()> onNoReward);
    bool IsRewardedReady() const;
    bool IsRewardedInterstitialReady() const;
    bool IsAppOpenFresh() const;
    bool TryShowAppOpen();
    bool IsAppOpenShowing() const { return appOpenShowing_; }
    void LoadRewarded();
    void LoadRewardedInterstitial();
    void LoadAppOpen();
    bool ShowInterstitial() { return false; }
    void ShowBanner() {}
    void HideBanner() {}

    void UI_ShowRewarded10() { (void)ShowRewarded(RewardGrant::Coins10); }
    void UI_ShowRewarded50() { (void)ShowRewarded(RewardGrant::Coins50); }
    void UI_ShowRewarded100() { (void)ShowRewarded(RewardGrant::Coins100); }
    void UI_ShowRewardedCustom(int coins) { (void)ShowRewarded(RewardGrant::Custom, coins); }
    void UI_ShowRewardedInterstitial10() { (void)ShowRewardedInterstitial(RewardGrant::Coins10); }
    void UI_ShowRewardedInterstitial50() { (void)ShowRewardedInterstitial(RewardGrant::Coins50); }
    void UI_ShowRewardedInterstitial100() { (void)ShowRewardedInterstitial(RewardGrant::Coins100); }
    void UI_ShowRewardedInterstitialCustom(int coins) {
        (void)ShowRewardedInterstitial(RewardGrant::Custom, coins);
    }

    // The coins a grant pays (0 for a Custom grant of 0 or less).
    static int32_t CoinsFor(RewardGrant grant, int32_t customCoins);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Slot;
    enum class Kind { Rewarded, RewardedInterstitial, AppOpen };
    void Load(Kind kind);
    bool ShowRewardedKind(Kind kind, std::function<void()> onReward, std::function<void()> onNoReward);
    void Pay(RewardGrant grant, int32_t customCoins);
    Slot& SlotOf(Kind kind);
    const Slot& SlotOf(Kind kind) const;

    std::unique_ptr<Slot> rewarded_;
    std::unique_ptr<Slot> rewardedInterstitial_;
    std::unique_ptr<Slot> appOpen_;
    std::chrono::system_clock::time_point appOpenLoadedTime_{};
    bool appOpenShowing_ = false;
    uint64_t loadGeneration_ = 0;
};
