/*
 * Checks the reward screens against a live wallet and a pinned clock: the calendar, the compact
 * panel, the timed reward and the intro panel shown once. A test wires a screen's fields while its
 * object is inactive, then activates it and reads the texts and button states the player would
 * see. The two daily screens draw on the service from MakeDaily, which has to exist first. The
 * timed reward and the intro panel need no service and keep their own state in Prefs.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/DailyRewards/DailyRewardCalendarUI.h"
#include "meta/DailyRewards/DailyRewardDayTileUI.h"
#include "meta/DailyRewards/DailyRewardManager.h"
#include "meta/DailyRewards/DailyRewardUI.h"
#include "meta/DailyRewards/ShowOncePanel.h"
#include "meta/DailyRewards/TimedRewardSimpleRealtime.h"
#include "meta/NetworkClock/UtcClock.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int64_t kSecond = UtcClock::kTicksPerSecond;

int64_t At(int y, int mo, int d, int h, int mi, int s = 0) {
    return *UtcClock::FromDateTime(y, mo, d, h, mi, s);
}

TEST(RewardCountdowns, DailyAndTimedTextsAsThePlayerReadsThem) {
    // These are ticks. Hours run on past 24 instead of turning into days, part of a second is
    // dropped, and a negative rest shows as zero.
    const std::pair<int64_t, const char*> daily[] = {{(25 * 3600 + 61) * kSecond, "25:01:01"},
                                                     {59 * 60 * kSecond + 59 * kSecond, "00:59:59"},
                                                     {0, "00:00:00"},
                                                     {kSecond - 1, "00:00:00"},
                                                     {-5 * kSecond, "00:00:00"}};
    for (const auto& [ticks, text] : daily)
        EXPECT_EQ(DailyRewardCalendarUI::Format(ticks), text) << ticks;
    // These are whole seconds. The hours appear only from 3600 on, so 3599 reads 59:59, and they
    // may grow to three digits.
    const std::pair<int64_t, const char*> timed[] = {{3599, "59:59"},    {7200, "02:00:00"},
                                                     {3600, "01:00:00"}, {59, "00:59"},
                                                     {0, "00:00"},       {360000, "100:00:00"}};
    for (const auto& [seconds, text] : timed)
        EXPECT_EQ(TimedRewardSimpleRealtime::FormatHMS(seconds), text) << seconds;
}

class RewardPanels : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UtcClock::PinDeviceNow(At(2025, 1, 1, 10, 0));
        wallet = GameObject::Create("Wallet")->AddComponent<CoinWallet>();
    }
    void TearDown() override {
        // The base teardown comes first so that it still runs under the pinned time.
        EngineTest::TearDown();
        UtcClock::PinDeviceNow(std::nullopt);
    }
    DailyRewardManager* MakeDaily(int days) {
        GameObject* go = GameObject::Create("DailyReward");
        go->SetActive(false);
        auto* m = go->AddComponent<DailyRewardManager>();
        for (int i = 0; i < days; ++i) {
            DailyRewardManager::DayRewardDef d;
            d.dayName = i == 1 ? "" : "Gün " + std::to_string(i + 1);
            // Day one pays 10, day two 20 and so on, so an amount on screen tells which day it
            // belongs to.
            d.coins = 10 * (i + 1);
            m->days.push_back(d);
        }
        go->SetActive(true);
        return m;
    }
    Text* MakeText(const std::string& name) { return GameObject::Create(name)->AddComponent<Text>(); }
    Button* MakeButton(const std::string& name) { return GameObject::Create(name)->AddComponent<Button>(); }
    CoinWallet* wallet = nullptr;
};

TEST_F(RewardPanels, TheCalendarBuildsOneTilePerDayOnceAndFollowsTheWalk) {
    DailyRewardManager* m = MakeDaily(7);
    GameObject* root = GameObject::Create("Calendar");
    // Kept inactive until the service, prefab and labels are wired, because the calendar fills
    // itself from them when it is enabled.
    root->SetActive(false);
    auto* calendar = root->AddComponent<DailyRewardCalendarUI>();
    GameObject* content = GameObject::Create("Content", &root->transform());
    // Stands for sample content left in the scene. If it were kept, the child count below would be
    // 8.
    GameObject::Create("Placeholder", &content->transform());
    calendar->content = content;
    calendar->tilePrefab = AssetRef<Prefab>::Load("Prefabs/DailyRewardTile");
    ASSERT_TRUE(calendar->tilePrefab);
    calendar->countdownText = MakeText("Countdown");
    calendar->claimButtonText = MakeText("ClaimLabel");
    calendar->claimButton = MakeButton("Claim");
    root->SetActive(true);
    // Gives the calendar a frame to build its tiles and get rid of the placeholder before they are
    // counted.
    Step();
    ASSERT_EQ(content->transform().childCount(), 7) << "the placeholder is gone";
    ASSERT_EQ(calendar->tiles.size(), 7u);
    EXPECT_EQ(calendar->tiles[1]->titleText->text, "Gün 2") << "an unnamed day is numbered";
    EXPECT_EQ(calendar->tiles[3]->amountText->text, "+40");
    EXPECT_EQ(calendar->claimButtonText->text, "AL");
    EXPECT_EQ(calendar->countdownText->text, "Hazır");
    EXPECT_EQ(calendar->tiles[0]->state(), DailyRewardDayTileUI::State::Ready);
    EXPECT_TRUE(calendar->tiles[0]->readyGlow->activeSelf());
    EXPECT_FALSE(calendar->tiles[0]->lockOverlay->activeSelf());

    calendar->claimButton->Press();
    EXPECT_EQ(wallet->Coins(), 10);
    EXPECT_FALSE(calendar->claimButton->interactable);
    EXPECT_EQ(calendar->claimButtonText->text, "KİLİTLİ");
    EXPECT_EQ(calendar->countdownText->text, "24:00:00");
    EXPECT_EQ(calendar->tiles[0]->state(), DailyRewardDayTileUI::State::Past);
    EXPECT_TRUE(calendar->tiles[0]->pastTick->activeSelf());
    // After the claim the index is 1: the tile before it is past, the tile at it is the next one
    // but still locked by the cooldown, and the ones after it are future.
    EXPECT_EQ(calendar->tiles[1]->state(), DailyRewardDayTileUI::State::Locked);
    EXPECT_EQ(calendar->tiles[2]->state(), DailyRewardDayTileUI::State::Future);

    // The service's one-second tick moves the countdown.
    UtcClock::PinDeviceNow(At(2025, 1, 1, 10, 0, 1));
    // 61 frames make slightly more than one second, so the tick falls inside them even with
    // rounding. The frames alone wouldn't change the countdown, as it reads the pinned clock.
    Step(61, 1.0f / 60.0f);
    EXPECT_EQ(calendar->countdownText->text, "23:59:59");

    // Enabling the screen again does not rebuild the tiles.
    DailyRewardDayTileUI* first = calendar->tiles[0].Get();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(calendar->tiles[0].Get(), first);
    (void)m;
}

TEST_F(RewardPanels, TheCompactPanelShowsTheNextAmountAndClaims) {
    MakeDaily(3);
    GameObject* go = GameObject::Create("Compact");
    go->SetActive(false);
    auto* ui = go->AddComponent<DailyRewardUI>();
    ui->claimButton = MakeButton("Claim");
    ui->countdownText = MakeText("Countdown");
    ui->rewardText = MakeText("Reward");
    go->SetActive(true);
    // Read without stepping a frame, so the panel has to fill itself while it is being activated.
    EXPECT_EQ(ui->rewardText->text, "+10");
    EXPECT_EQ(ui->countdownText->text, "Hazır");
    EXPECT_TRUE(ui->claimButton->interactable);
    ui->OnPressClaim();
    EXPECT_EQ(wallet->Coins(), 10);
    // The panel already shows day two's amount while the cooldown still blocks it.
    EXPECT_EQ(ui->rewardText->text, "+20");
    EXPECT_EQ(ui->countdownText->text, "24:00:00");
    EXPECT_FALSE(ui->claimButton->interactable);
}

TEST_F(RewardPanels, TheTimedRewardPaysFiveEveryTwoHoursOfWallClock) {
    GameObject* go = GameObject::Create("Timed");
    go->SetActive(false);
    auto* timed = go->AddComponent<TimedRewardSimpleRealtime>();
    timed->rewardButton = MakeButton("Reward");
    timed->label = MakeText("Label");
    go->SetActive(true);
    EXPECT_FALSE(timed->HasEverClaimed());
    EXPECT_EQ(timed->label->text, "ÖDÜLÜ AL");
    timed->rewardButton->Press();
    EXPECT_EQ(wallet->Coins(), 5);
    // The claim is stored as seconds of the pinned clock, which makes the wait depend on
    // wall-clock time and not on play time.
    EXPECT_EQ(Prefs::GetInt("last_reward_unix"), TimedRewardSimpleRealtime::UnixNow());
    EXPECT_EQ(timed->label->text, "02:00:00");
    EXPECT_FALSE(timed->rewardButton->interactable);
    timed->rewardButton->Press();
    EXPECT_EQ(wallet->Coins(), 5) << "not ready: the press does nothing";

    // A quarter second of real time later, also with game time stopped, the label has moved.
    UtcClock::PinDeviceNow(At(2025, 1, 1, 11, 0, 1));
    Time::SetTimeScale(0);
    // 16 frames of 1/60 s make about 0.27 s, just over the quarter second between label updates.
    Step(16, 1.0f / 60.0f);
    Time::SetTimeScale(1);
    EXPECT_EQ(timed->label->text, "59:59");
    // A clock set back by an hour adds the hour to the wait.
    UtcClock::PinDeviceNow(At(2025, 1, 1, 9, 0, 0));
    // The clock now stands one hour before the claim: two hours of wait plus that hour.
    EXPECT_EQ(timed->GetRemainingSeconds(), 3 * 3600);
    UtcClock::PinDeviceNow(At(2025, 1, 1, 12, 0, 0));
    // Exactly two hours after the claim counts as ready. No frame has passed since the clock
    // moved, so readiness is worked out at the call and not taken from the last label update.
    timed->OnRewardButton();
    EXPECT_EQ(wallet->Coins(), 10);
}

// Each round builds the panel anew, as a launch would, and only Prefs carry over. The press in
// round 0 keeps it hidden in rounds 1 and 2.
TEST_F(RewardPanels, TheIntroPanelShowsUntilItsButtonIsPressedOnce) {
    for (int launch = 0; launch < 3; ++launch) {
        GameObject* holder = GameObject::Create("Intro");
        holder->SetActive(false);
        auto* once = holder->AddComponent<ShowOncePanel>();
        // A child of the holder, so hiding the panel leaves the object with the component active.
        GameObject* panel = GameObject::Create("Panel", &holder->transform());
        once->panel = panel;
        once->okButton = panel->AddComponent<Button>();
        holder->SetActive(true);
        EXPECT_EQ(panel->activeSelf(), launch == 0) << "launch " << launch;
        if (launch == 0) {
            once->okButton->Press();
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_EQ(Prefs::GetInt("IntroPanelShown"), 1);
        }
        // Destroyed at once so that the next round doesn't find two intro panels.
        DestroyImmediate(holder);
    }
}

}  // namespace
