/*
 * Runs three ad slots through one cycle: load, show, then load again once the ad closes or fails
 * to show. Load is the one place that fills a slot, and it numbers each request so that late
 * answers and reward reports can be matched to the slot they belong to. The rewarded kinds go
 * through ShowRewardedKind, which parks the caller's callbacks in the slot until the ad's events
 * take them out. Callbacks handed to the SDK hold a Ref and a kind instead of pointers, since the
 * component may be gone or the slot replaced when they run. Awake must run before anything else
 * here, because it creates the slots.
 */
#include "meta/Ads/AdsManager.h"

#include <vector>

#include "engine/ads/Ads.h"
#include "engine/ads/LoadedAd.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "meta/CoinWallet/CoinWallet.h"

using namespace engine;

Ref<AdsManager> AdsManager::Instance;

ENGINE_COMPONENT(AdsManager) {
    // Wakes before the components without a fixed place in the order.
    type.Order(-40);
    type.Field("autoInitOnStart", &AdsManager::autoInitOnStart);
    type.Field("showAppOpenOnResume", &AdsManager::showAppOpenOnResume);
    type.Field("rewardedId", &AdsManager::rewardedId);
    type.Field("rewardedInterstitialId", &AdsManager::rewardedInterstitialId);
    type.Field("appOpenId", &AdsManager::appOpenId);
    type.Operation("UI_ShowRewarded10", &AdsManager::UI_ShowRewarded10);
    type.Operation("UI_ShowRewarded50", &AdsManager::UI_ShowRewarded50);
    type.Operation("UI_ShowRewarded100", &AdsManager::UI_ShowRewarded100);
    type.Operation("UI_ShowRewardedCustom", &AdsManager::UI_ShowRewardedCustom);
    type.Operation("UI_ShowRewardedInterstitial10", &AdsManager::UI_ShowRewardedInterstitial10);
    type.Operation("UI_ShowRewardedInterstitial50", &AdsManager::UI_ShowRewardedInterstitial50);
    type.Operation("UI_ShowRewardedInterstitial100", &AdsManager::UI_ShowRewardedInterstitial100);
    type.Operation("UI_ShowRewardedInterstitialCustom", &AdsManager::UI_ShowRewardedInterstitialCustom);
}

// One kind's loaded ad with the subscriptions on its events; a new load replaces the whole slot.
struct AdsManager::Slot {
    // Null until a load succeeds, and again from the moment the next load begins.
    std::shared_ptr<LoadedAd> ad;
    Subscription closed;
    Subscription failed;
    // The payment of the showing on screen; taken (so run at most once) by the first reward.
    std::function<void()> pendingReward;
    // Runs when the ad closes or fails to show without a reward; the reward handler clears it
    // first, so one showing never leads to both callbacks.
    std::function<void()> pendingNoReward;
    // Number of the load this slot waits for or holds. Real loads start at 1, so the 0 of an
    // emptied slot matches no answer.
    uint64_t generation = 0;
};

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
    // The slots are made before the instance claim because SlotOf dereferences them unchecked, so
    // even a component that loses the claim has them.
    rewarded_ = std::make_unique<Slot>();
    rewardedInterstitial_ = std::make_unique<Slot>();
    appOpen_ = std::make_unique<Slot>();
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void AdsManager::Start() {
    // Only the claimed instance loads ads by itself; with autoInitOnStart off, neither the SDK
    // start nor the first loads happen here.
    if (Instance.Get() != this || !autoInitOnStart) return;
    Ads::Initialize();
    LoadRewarded();
    LoadRewardedInterstitial();
    LoadAppOpen();
}

void AdsManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    // Emptying the slots drops the ads, the event subscriptions and any waiting callbacks. The
    // pointers are still null if Awake never ran.
    for (Slot* s : {rewarded_.get(), rewardedInterstitial_.get(), appOpen_.get()}) {
        if (s) *s = Slot{};
    }
}

AdsManager::Slot& AdsManager::SlotOf(Kind kind) {
    return kind == Kind::Rewarded               ? *rewarded_
           : kind == Kind::RewardedInterstitial ? *rewardedInterstitial_
                                                : *appOpen_;
}

const AdsManager::Slot& AdsManager::SlotOf(Kind kind) const {
    return kind == Kind::Rewarded               ? *rewarded_
           : kind == Kind::RewardedInterstitial ? *rewardedInterstitial_
                                                : *appOpen_;
}

void AdsManager::LoadRewarded() {
    Load(Kind::Rewarded);
}

void AdsManager::LoadRewardedInterstitial() {
    Load(Kind::RewardedInterstitial);
}

void AdsManager::LoadAppOpen() {
    Load(Kind::AppOpen);
}

void AdsManager::Load(Kind kind) {
    Slot& slot = SlotOf(kind);
    // Resetting the whole slot also ends the old ad's subscriptions and discards its pending
    // callbacks, so whoever still needs a callback must move it out before calling Load.
    slot = Slot{};
    // One counter serves all kinds and only goes up, so no two loads of this component share a
    // number. If load 4 is replaced by load 5, the answer to 4 finds 5 in the slot and is ignored.
    slot.generation = ++loadGeneration_;
    const AdFormat format = kind == Kind::Rewarded               ? AdFormat::Rewarded
                            : kind == Kind::RewardedInterstitial ? AdFormat::RewardedInterstitial
                                                                 : AdFormat::AppOpen;
    const std::string& unit = kind == Kind::Rewarded               ? rewardedId
                              : kind == Kind::RewardedInterstitial ? rewardedInterstitialId
                                                                   : appOpenId;
    const char* tag = kind == Kind::Rewarded               ? "[Ads] Rewarded load error: "
                      : kind == Kind::RewardedInterstitial ? "[Ads] RewardedInterstitial load error: "
                                                           : "[Ads] AppOpen load error: ";
    // Copied out of the slot so the callback keeps the number of its own request, even after the
    // slot has moved on to a newer one.
    const uint64_t generation = slot.generation;
    Ads::Load(format, unit,
              [self = Ref<AdsManager>(this), kind, generation, tag](std::shared_ptr<LoadedAd> ad,
                                                                    const std::string& error) {
                  AdsManager* m = self.Get();
                  if (!m) return;
                  Slot& s = m->SlotOf(kind);
                  // An answer to a load that a newer one replaced is dropped.
                  if (s.generation != generation) return;
                  // A failed load leaves the slot empty and is not retried here; a later show
                  // request or return to the app starts the next attempt.
                  if (!ad) {
                      Log::Warning(std::string(tag) + error);
                      return;
                  }
                  s.ad = ad;
                  if (kind == Kind::AppOpen) {
                      // The age of the ad counts from the arrival of the answer, not from the
                      // request.
                      m->appOpenLoadedTime_ = m->utcNow();
                      s.closed = ad->OnClosed.Subscribe([self, kind] {
                          if (AdsManager* mm = self.Get()) {
                              // While this flag is set TryShowAppOpen refuses to show, so both
                              // ways a showing can end clear it before loading the next ad.
                              mm->appOpenShowing_ = false;
                              mm->Load(kind);
                          }
                      });
                      s.failed = ad->OnShowFailed.Subscribe([self, kind](const std::string&) {
                          if (AdsManager* mm = self.Get()) {
                              mm->appOpenShowing_ = false;
                              mm->Load(kind);
                          }
                      });
                  } else {
                      s.closed = ad->OnClosed.Subscribe([self, kind] {
                          AdsManager* mm = self.Get();
                          if (!mm) return;
                          Slot& sl = mm->SlotOf(kind);
                          // Moved out first because Load wipes the slot and the callback with it.
                          // After a paid reward this is already empty, so a normal close only
                          // reloads.
                          std::function<void()> cb = std::move(sl.pendingNoReward);
                          mm->Load(kind);
                          // Runs last, when the replacement load is already under way, so a
                          // callback that asks for another ad meets the new state of the slot.
                          if (cb) cb();
                      });
                      s.failed = ad->OnShowFailed.Subscribe([self, kind](const std::string& why) {
                          AdsManager* mm = self.Get();
                          if (!mm) return;
                          Log::Warning("[Ads] show failed: " + why);
                          Slot& sl = mm->SlotOf(kind);
                          // Same order as on closing: take the callback, reload, then tell the
                          // caller that no reward is coming.
                          std::function<void()> cb = std::move(sl.pendingNoReward);
                          mm->Load(kind);
                          if (cb) cb();
                      });
                  }
              });
}

bool AdsManager::IsRewardedReady() const {
    const Slot& s = SlotOf(Kind::Rewarded);
    // A loaded ad alone is not enough; the ad itself must also agree that it can be shown.
    return s.ad && s.ad->CanShow();
}

bool AdsManager::IsRewardedInterstitialReady() const {
    const Slot& s = SlotOf(Kind::RewardedInterstitial);
    return s.ad && s.ad->CanShow();
}

int32_t AdsManager::CoinsFor(RewardGrant grant, int32_t customCoins) {
    switch (grant) {
        case RewardGrant::Coins10:
            return 10;
        case RewardGrant::Coins50:
            return 50;
        case RewardGrant::Coins100:
            return 100;
        case RewardGrant::Custom:
            // A custom amount of 25 pays 25, while -5 pays 0, so a grant can never take coins
            // away.
            return customCoins > 0 ? customCoins : 0;
    }
    return 0;
}

void AdsManager::Pay(RewardGrant grant, int32_t customCoins) {
    const int32_t coins = CoinsFor(grant, customCoins);
    if (coins > 0) {
        if (CoinWallet* wallet = CoinWallet::Instance.Get()) wallet->Add(coins);
    }
    // Raised even when the amount is 0 or no wallet exists, so listeners learn of the grant but
    // must not read it as proof that a balance changed.
    OnRewardGranted.Raise(grant, coins);
}

bool AdsManager::ShowRewarded(RewardGrant grant, int32_t customCoins) {
    // The result says only whether the ad was put on screen; the coins come later, when the reward
    // is reported. No callback is given for a missed reward.
    return ShowRewardedKind(Kind::Rewarded,
                            [self = Ref<AdsManager>(this), grant, customCoins] {
                                if (AdsManager* m = self.Get()) m->Pay(grant, customCoins);
                            },
                            {});
}

bool AdsManager::ShowRewardedInterstitial(RewardGrant grant, int32_t customCoins) {
    return ShowRewardedKind(Kind::RewardedInterstitial,
                            [self = Ref<AdsManager>(this), grant, customCoins] {
                                if (AdsManager* m = self.Get()) m->Pay(grant, customCoins);
                            },
                            {});
}

bool AdsManager::ShowRewardedFor(std::function<void()> onReward, std::function<void()> onNoReward) {
    return ShowRewardedKind(Kind::Rewarded, std::move(onReward), std::move(onNoReward));
}

bool AdsManager::ShowRewardedKind(Kind kind, std::function<void()> onReward,
                                  std::function<void()> onNoReward) {
    Slot& slot = SlotOf(kind);
    // In this branch neither callback is stored or run, so the caller has to act on the false
    // result itself.
    if (!slot.ad || !slot.ad->CanShow()) {
        Log::Info(kind == Kind::Rewarded ? "[Ads] Rewarded not ready, loading…"
                                         : "[Ads] RewardedInterstitial not ready, loading…");
        Load(kind);
        return false;
    }
    // Both callbacks are stored before Show, so an event raised during that call already finds
    // them.
    slot.pendingReward = std::move(onReward);
    slot.pendingNoReward = std::move(onNoReward);
    const uint64_t generation = slot.generation;
    slot.ad->Show([self = Ref<AdsManager>(this), kind, generation](const AdReward&) {
        AdsManager* m = self.Get();
        if (!m) return;
        Slot& s = m->SlotOf(kind);
        // A report counts only while the slot still belongs to the load that was shown. Closing
        // the ad starts a new load with a higher number, after which reports for the old one are
        // dropped.
        if (s.generation != generation) return;
        // Taken before it runs: a second report of the same showing finds nothing to pay.
        std::function<void()> pay = std::move(s.pendingReward);
        // A moved-from std::function has no guaranteed state, so it is cleared explicitly; the
        // check before the payment relies on that.
        s.pendingReward = nullptr;
        // Cleared before the payment runs, so the close event that follows a reward does not also
        // report a missed one.
        s.pendingNoReward = nullptr;
        if (pay) pay();
    });
    return true;
}

bool AdsManager::IsAppOpenFresh() const {
    const Slot& s = SlotOf(Kind::AppOpen);
    // The limit itself is excluded: an ad loaded at 10:00 is fresh at 13:59 and stale at 14:00.
    return s.ad && utcNow() - appOpenLoadedTime_ < appOpenStale;
}

bool AdsManager::TryShowAppOpen() {
    Slot& s = SlotOf(Kind::AppOpen);
    // The order matters: IsAppOpenFresh is false for an empty slot, which is what allows s.ad to
    // be dereferenced after it.
    if (!showAppOpenOnResume || appOpenShowing_ || !IsAppOpenFresh() || !s.ad->CanShow()) return false;
    // Set before Show, so a close or failure raised during the call clears it afterwards and not
    // the other way round.
    appOpenShowing_ = true;
    s.ad->Show();
    return true;
}

void AdsManager::OnApplicationPause(bool paused) {
    // Going to the background does nothing; the work is done on the return, and only by the
    // claimed instance.
    if (paused || Instance.Get() != this) return;
    if (!TryShowAppOpen()) LoadAppOpen();
}
