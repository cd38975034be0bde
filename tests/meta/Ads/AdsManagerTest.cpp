/*
 * Drives the ad service against a scripted provider, so the test decides how ads load, pay and
 * close. A show request starts an ad, the following frames deliver its outcome, and a reward then
 * goes to the wallet and is announced through the grant event. The fixture records those grants
 * and replaces the clock, so ad age can be tested without waiting. Most tests depend on a closed
 * ad being loaded again within the frames they step.
 */
#include "meta/Ads/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/ScriptedAds.h"
#include "engine/core/Core.h"
#include "meta/Ads/AdManager.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AdsService : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scripted provider is installed before the service is created, so the service's first
        // loads reach it. The wallet also comes first, ready for payouts.
        ads = Ads::Install(std::make_unique<ScriptedAds>());
        wallet = GameObject::Create("Wallet")->AddComponent<CoinWallet>();
        service = GameObject::Create("Ads")->AddComponent<AdsManager>();
        // The lambda reads the fixture's own time, so moving it forward ages a loaded ad at once.
        service->utcNow = [this] { return now; };
        granted = service->OnRewardGranted.Subscribe(
            [this](AdsManager::RewardGrant g, int32_t coins) { grants.emplace_back(g, coins); });
        // Two frames let the service start and its first loads be answered, so tests begin with
        // ads ready.
        Step(2);
    }
    int Coins() const { return wallet->Coins(); }

    ScriptedAds* ads = nullptr;
    CoinWallet* wallet = nullptr;
    AdsManager* service = nullptr;
    std::chrono::system_clock::time_point now{std::chrono::hours(1000)};
    std::vector<std::pair<AdsManager::RewardGrant, int32_t>> grants;
    // Declared after the grants vector, so it is destroyed first and no grant can be written into
    // a dead vector.
    Subscription granted;
};

TEST_F(AdsService, StartLoadsTheThreeTestUnitsInOrder) {
    ASSERT_EQ(ads->loadRequests.size(), 3u);
    EXPECT_EQ(ads->initializeCount, 1);
    EXPECT_EQ(ads->loadRequests[0],
              std::make_pair(AdFormat::Rewarded, std::string("ca-app-pub-3940256099942544/5224354917")));
    EXPECT_EQ(ads->loadRequests[1].first, AdFormat::RewardedInterstitial);
    EXPECT_EQ(ads->loadRequests[2].first, AdFormat::AppOpen);
    EXPECT_TRUE(service->IsRewardedReady());
    // No plain interstitial is among the three loads, and asking for one returns false.
    EXPECT_FALSE(service->ShowInterstitial());
}

TEST_F(AdsService, AWatchedAdPaysOnceEvenWhenTheRewardIsReportedTwice) {
    // Makes the provider report the reward twice for a single show; the second report must add
    // neither coins nor a grant.
    ads->defaultShow.rewards = 2;
    const int before = Coins();
    service->UI_ShowRewarded10();
    Step();
    EXPECT_EQ(Coins(), before + 10);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0], std::make_pair(AdsManager::RewardGrant::Coins10, 10));
    // The closed ad reloads at once; a tap before the new one arrives pays nothing.
    EXPECT_EQ(ads->loadRequests.size(), 4u);
    // Queues one slow answer, so the next load takes five seconds to fill.
    ads->loads.push_back({.fill = true, .delaySeconds = 5});
    LogCapture log;
    Step();
    EXPECT_TRUE(service->IsRewardedReady()) << "the reload after the close was already answered";
    // An explicit load replaces the ready ad with the slow one, so the show right after it is
    // refused and logged. The three frames that follow must not pay for that refused request.
    service->LoadRewarded();
    EXPECT_FALSE(service->ShowRewarded(AdsManager::RewardGrant::Coins50));
    EXPECT_TRUE(log.Contains("[Ads] Rewarded not ready, loading…"));
    Step(3);
    EXPECT_EQ(Coins(), before + 10);
}

TEST_F(AdsService, GrantsPayTheirCoinsAndACustomZeroPaysNothing) {
    struct Case {
        AdsManager::RewardGrant grant;
        int32_t custom;
        int32_t paid;
    };
    // The custom amount matters for Custom alone: 7 pays 7, while 0 and -5 both pay 0. A zero
    // payout is still announced as one grant carrying 0.
    const Case cases[] = {{AdsManager::RewardGrant::Coins50, 0, 50},
                          {AdsManager::RewardGrant::Coins100, 0, 100},
                          {AdsManager::RewardGrant::Custom, 7, 7},
                          {AdsManager::RewardGrant::Custom, 0, 0},
                          {AdsManager::RewardGrant::Custom, -5, 0}};
    for (const Case& c : cases) {
        grants.clear();
        const int before = Coins();
        ASSERT_TRUE(service->IsRewardedReady());
        EXPECT_TRUE(service->ShowRewarded(c.grant, c.custom));
        // Lets the ad finish and its replacement load, which the readiness check of the next round
        // relies on.
        Step(2);
        EXPECT_EQ(Coins(), before + c.paid);
        ASSERT_EQ(grants.size(), 1u);
        EXPECT_EQ(grants[0].second, c.paid);
    }
}

TEST_F(AdsService, AnAdClosedEarlyPaysNothingAndLoadsAgain) {
    // Zero reward reports stand for an ad closed before its end: no coins and no grant, but one
    // new load.
    ads->defaultShow.rewards = 0;
    const int before = Coins();
    const size_t loads = ads->loadRequests.size();
    EXPECT_TRUE(service->ShowRewardedInterstitial(AdsManager::RewardGrant::Coins100));
    Step(2);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(ads->loadRequests.size(), loads + 1);
    EXPECT_TRUE(service->IsRewardedInterstitialReady());
}

TEST_F(AdsService, TheAppOpenAdShowsOnReturnOnlyWhileFresh) {
    EXPECT_TRUE(service->IsAppOpenFresh());
    // Three hours still counts as fresh, and five hours, tested below, does not; the exact limit
    // between them is not pinned here.
    now += std::chrono::hours(3);
    service->OnApplicationPause(true);
    EXPECT_EQ(ads->showCount, 0) << "going to the background shows nothing";
    // Keeps the ad on screen so that the showing state and the refusal of a second show can be
    // observed; CloseShowing then ends it by hand.
    ads->defaultShow.close = false;
    service->OnApplicationPause(false);
    EXPECT_EQ(ads->showCount, 1);
    EXPECT_TRUE(service->IsAppOpenShowing());
    EXPECT_FALSE(service->TryShowAppOpen()) << "one at a time";
    ads->CloseShowing(false);
    Step(2);
    EXPECT_FALSE(service->IsAppOpenShowing());
    EXPECT_TRUE(service->IsAppOpenFresh()) << "reloaded after closing";
    // Age counts from the reload after closing, so this ad is five hours old, not eight. Returning
    // to the app then requests a new load instead of a show.
    now += std::chrono::hours(5);
    const size_t loads = ads->loadRequests.size();
    service->OnApplicationPause(false);
    EXPECT_EQ(ads->showCount, 1) << "5 hours old: not shown";
    EXPECT_EQ(ads->loadRequests.size(), loads + 1);
}

TEST_F(AdsService, TheHintsAdServiceSucceedsAtOnceOrThroughTheWatchedAd) {
    auto* hints = GameObject::Create("AdManager")->AddComponent<AdManager>();
    LogCapture log;
    // A null success callback is accepted. Without the service flag the ad is faked, and success
    // is reported inside the call.
    hints->ShowRewardedAd(nullptr);
    EXPECT_TRUE(log.Contains("Rewarded Ad (FAKE): Başarılı sayıldı."));
    int ok = 0, failed = 0;
    hints->ShowRewardedAd([&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(ok, 1);
    // With the flag on, the callback waits for the real show, so it arrives after the frames are
    // stepped.
    hints->showRewardedThroughAdsService = true;
    const int before = Coins();
    const int shows = ads->showCount;
    hints->ShowRewardedAd([&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(ok, 1) << "waits for the ad";
    Step(2);
    EXPECT_EQ(ads->showCount, shows + 1);
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(Coins(), before) << "a hint pays no coins";
    ads->defaultShow.rewards = 0;
    Step(2);
    hints->ShowRewardedAd([&] { ++ok; }, [&] { ++failed; });
    Step(2);
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(failed, 1) << "closed before the end: no hint";
}

}  // namespace
