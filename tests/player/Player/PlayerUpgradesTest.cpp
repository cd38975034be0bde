/*
 * Checks the buying of levels on three upgrade tracks: the price, the payment from the wallet, the
 * stored levels, the events and the factors that the levels give. TryUpgrade ties these together:
 * it refuses without a wallet, with too few coins or at level 10, and otherwise takes the coins,
 * stores the levels and raises OnUpgradesChanged, which the achievements follow. The wallet and
 * the upgrades pick up what Prefs hold, so the tests write stored values before creating them.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "meta/Achievements/AchievementManager.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "player/Player/PlayerUpgrades.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

class Upgrades : public testsupport::EngineTest {
protected:
    PlayerUpgrades* CreateUpgrades() {
        return GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    }
    CoinWallet* CreateWallet(int32_t coins) {
        Prefs::SetInt(CoinWallet::KEY, coins);
        return GameObject::Create("Wallet")->AddComponent<CoinWallet>();
    }
};

TEST_F(Upgrades, ExponentialAndLinearPriceTables) {
    PlayerUpgrades* u = CreateUpgrades();
    // Each price is 50 * 1.5^level rounded to a whole coin: level 3 gives 168.75 and so 169. Level
    // 2 is exactly 112.5 and costs 112, so that half goes to the even neighbour; rounding halves
    // up would give 113 and fail.
    const int32_t expected[] = {50, 75, 112, 169, 253, 380, 570, 854, 1281, 1922};
    int32_t total = 0;
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(u->GetCost(UpgradeType::Speed, level), expected[level]) << level;
        // The sum is taken from another track, so reaching 5666 also shows that Silence costs as
        // much in total as Speed.
        total += u->GetCost(UpgradeType::Silence, level);
    }
    EXPECT_EQ(total, 5666);
    // Level 10 is the top, so there is no next level to sell and the price is 0.
    EXPECT_EQ(u->GetCost(UpgradeType::Speed, 10), 0);
    u->costMode = CostMode::Linear;
    // The linear price grows by 50 a level, from 50 at level 0 to 500 at level 9.
    EXPECT_EQ(u->GetCost(UpgradeType::Invisibility, 0), 50);
    EXPECT_EQ(u->GetCost(UpgradeType::Invisibility, 9), 500);
    u->baseCost = -500;
    EXPECT_EQ(u->GetCost(UpgradeType::Invisibility, 0), 1) << "prices are at least one coin";
}

struct StoredLevel {
    const char* name;
    // Separates a key that was never written from one that holds 0.
    bool stored;
    int value;
    int expected;
};

class StoredLevels : public Upgrades, public ::testing::WithParamInterface<StoredLevel> {};

TEST_P(StoredLevels, AreClampedOnReading) {
    if (GetParam().stored) Prefs::SetInt("UP_SPEED", GetParam().value);
    EXPECT_EQ(CreateUpgrades()->GetLevel(UpgradeType::Speed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Prefs, StoredLevels,
                         ::testing::Values(StoredLevel{"NothingStored", false, 0, 0},
                                           StoredLevel{"AboveTheTopIsTen", true, 15, 10},
                                           StoredLevel{"NegativeIsZero", true, -3, 0},
                                           StoredLevel{"InRangeKept", true, 4, 4}),
                         testsupport::CaseName());

TEST_F(Upgrades, BuyingWithExactlyThePriceLeavesZeroAndStoresAllThreeLevels) {
    CoinWallet* w = CreateWallet(75);
    PlayerUpgrades* u = CreateUpgrades();
    // Level 1 makes the next price 75, the whole balance. It is set before the subscription and
    // the journal begin, so that they see the purchase alone.
    u->SetLevel(UpgradeType::Speed, 1);
    int events = 0;
    Subscription s = u->OnUpgradesChanged.Subscribe([&] { ++events; });
    PrefsJournal journal;
    int32_t level = -1, spent = -1;
    ASSERT_TRUE(u->TryUpgrade(UpgradeType::Speed, level, spent));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(spent, 75);
    EXPECT_EQ(w->Coins(), 0);
    EXPECT_EQ(events, 1);
    // The payment is written and saved before any level is written, and a second save follows the
    // levels. The order of the entries is part of the check.
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set PLAYER_COINS", "save", "set UP_SPEED",
                                                           "set UP_INVIS", "set UP_SILENCE", "save"}));
    EXPECT_FLOAT_EQ(u->SpeedMultiplier(), 1.1f);
}

TEST_F(Upgrades, RefusedPurchasesTouchNothing) {
    PlayerUpgrades* u = CreateUpgrades();
    int32_t level = 0, spent = -1;
    EXPECT_FALSE(u->TryUpgrade(UpgradeType::Silence, level, spent)) << "no wallet";
    EXPECT_EQ(spent, 0);
    // One coin short of the 50 that the first level costs.
    CoinWallet* w = CreateWallet(49);
    EXPECT_FALSE(u->TryUpgrade(UpgradeType::Silence, level, spent)) << "too few coins";
    u->SetLevel(UpgradeType::Invisibility, 10);
    // With this many coins only the level can be the reason for a refusal. The journal opens
    // afterwards, so whatever the wallet writes here is not counted.
    w->Add(100000);
    PrefsJournal journal;
    EXPECT_FALSE(u->TryUpgrade(UpgradeType::Invisibility, level, spent)) << "at the top level";
    EXPECT_EQ(level, 10);
    EXPECT_TRUE(journal.Entries().empty());
    // SetLevel changed the level in memory only, and the refused purchase did not store it either.
    EXPECT_FALSE(Prefs::HasKey("UP_INVIS"));
}

TEST_F(Upgrades, FactorsAtTheDefaultSettings) {
    PlayerUpgrades* u = CreateUpgrades();
    for (int level : {0, 1, 5, 10}) {
        u->SetLevel(UpgradeType::Speed, level);
        u->SetLevel(UpgradeType::Invisibility, level);
        u->SetLevel(UpgradeType::Silence, level);
        // At level 10 the speed factor is 1.5, while visibility and noise are down to 0.4.
        EXPECT_NEAR(u->SpeedMultiplier(), 1.0f + 0.05f * level, 1e-6) << level;
        EXPECT_NEAR(u->VisibilityMultiplier(), 1.0f - 0.06f * level, 1e-6) << level;
        EXPECT_NEAR(u->NoiseMultiplier(), 1.0f - 0.06f * level, 1e-6) << level;
    }
    EXPECT_EQ(u->GetLevel(static_cast<UpgradeType>(7)), u->silenceLevel)
        << "unknown tracks answer the silence level";
}

// Repaired: a purchase never reported to the achievements, so their upgrades total stayed behind.
TEST_F(Upgrades, APurchaseIsReportedToTheAchievementsAfterItsOwnEvent) {
    CreateWallet(1000);
    PlayerUpgrades* u = CreateUpgrades();
    auto* achievements = GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    std::vector<std::string> order;
    Subscription upgraded = u->OnUpgradesChanged.Subscribe([&] { order.push_back("upgrades"); });
    Subscription progressed =
        achievements->OnAnyProgressChanged.Subscribe([&] { order.push_back("achievements"); });
    int32_t level = 0, spent = 0;
    ASSERT_TRUE(u->TryUpgrade(UpgradeType::Speed, level, spent));
    ASSERT_TRUE(u->TryUpgrade(UpgradeType::Silence, level, spent));
    // The service follows the upgrade event itself (subscribed first, when it was enabled), and the
    // report after the event takes a second snapshot that still announces progress.
    EXPECT_EQ(order, (std::vector<std::string>{"achievements", "upgrades", "achievements", "achievements",
                                               "upgrades", "achievements"}));
    // Four progress announcements but a total of 2: each report takes the levels as they stand (1
    // + 1) and does not add to the last one.
    EXPECT_EQ(achievements->upgradesTotal, 2);
    EXPECT_EQ(Prefs::GetInt(AchievementManager::K_UP_TOTAL), 2);
    // Cleared before SetLevel, so the empty list below also shows that SetLevel raises no event by
    // itself.
    order.clear();
    u->SetLevel(UpgradeType::Invisibility, 10);
    EXPECT_FALSE(u->TryUpgrade(UpgradeType::Invisibility, level, spent)) << "at the top level";
    EXPECT_TRUE(order.empty()) << "a refusal reports nothing";
}
