// The rewards, the connectivity check and the rating prompt as the shipped main menu places them.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/DailyRewards/DailyRewardCalendarUI.h"
#include "meta/DailyRewards/DailyRewardManager.h"
#include "meta/InternetController/InternetController.h"
#include "meta/NetworkClock/NetworkTimeProvider.h"
#include "meta/Rate/SmartRateCore.h"
#include "tests/run/RunFlowFixture.h"

using namespace engine;

namespace {

class MenuRewards : public runtest::RunFlowTest {};

TEST_F(MenuRewards, TheMenuCarriesTheServicesTheRewardPanelsAndTheFirstLaunchOverlays) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step(3);
    ASSERT_TRUE(NetworkTimeProvider::Instance);
    ASSERT_TRUE(InternetController::Instance);
    ASSERT_TRUE(SmartRateCore::Instance);
    DailyRewardManager* daily = DailyRewardManager::Instance.Get();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->days.size(), 7u);
    EXPECT_EQ(Prefs::GetInt("sr_sessions"), 1);

    // The first launch, offline: the intro panel and the offline popup.
    GameObject* intro = GameObject::Find("OnlineCanvas/Intro/IntroPanel");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_EQ(InternetController::Instance->Status(), NetStatus::Offline);
    EXPECT_NE(GameObject::Find("OnlineCanvas/OfflinePopup"), nullptr);
    EXPECT_EQ(runtest::RunFlowTest::TextAt("OnlineCanvas/NetIndicator"), "OFFLINE");
    Press({"IntroOkButton", "OfflineCloseButton"});
    Step(12);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_EQ(GameObject::Find("OnlineCanvas/OfflinePopup"), nullptr) << "closed";
    EXPECT_EQ(Prefs::GetInt("IntroPanelShown"), 1);

    // The daily calendar from the menu: seven tiles, a claim that pays day 1.
    const int32_t before = CoinWallet::Instance->Coins();
    Press({"dailyRewardButton"});
    Step(30);
    auto* calendar = FindObjectOfType<DailyRewardCalendarUI>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->tiles.size(), 7u);
    EXPECT_EQ(calendar->claimButtonText->text, "AL");
    Press({"CalendarClaimButton"});
    EXPECT_EQ(CoinWallet::Instance->Coins(), before + 50);
    EXPECT_EQ(calendar->claimButtonText->text, "KİLİTLİ");

    // The timed reward from the rewards panel.
    Press({"DailyRewardCloseButton", "rewardsButton"});
    Step(30);
    Press({"TimedRewardButton"});
    EXPECT_EQ(CoinWallet::Instance->Coins(), before + 55);
    EXPECT_TRUE(Prefs::HasKey("last_reward_unix"));

    // A run started from the menu counts for the rating prompt.
    PressStart();
    Press({"Mode_Kolay"});
    EXPECT_EQ(Prefs::GetInt("sr_events"), 1);
}

}  // namespace
