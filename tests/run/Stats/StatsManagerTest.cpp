/*
 * Drives StatsManager and checks the scores it computes, the runs it counts and the record it
 * keeps in Prefs under STATS_V1. The manager reads that key while it is being created, so a test
 * that needs a stored record writes it before calling MakeStats. A run then goes through BeginRun,
 * AddGold, stepped frames and EndRun, which scores it, updates the mode's totals, saves and raises
 * OnRunEnded.
 */
#include "run/Stats/StatsManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Stats : public testsupport::EngineTest {
protected:
    StatsManager* MakeStats() { return GameObject::Create("Stats")->AddComponent<StatsManager>(); }
    // Frames of 1/60 s for `seconds` of real time.
    void RunFor(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
};

TEST_F(Stats, TheScoreTableOfEveryMode) {
    StatsManager* stats = MakeStats();
    struct Case {
        DifficultyMode mode;
        bool success;
        float seconds;
        int32_t gold;
        int32_t expected;
    };
    // The time bonus is the mode's points per minute times the minutes left under its cap,
    // fractions included. Kolay at 90 s has 10 - 1.5 = 8.5 minutes left at 20 points, so 170. At
    // or past the cap it is 0: Zor lost at 14 minutes keeps just its base of 25. The last row
    // casts 9, which is no mode, and must still score: 100 for the win, 1 per gold and 200 for
    // time.
    const Case cases[] = {
        {DifficultyMode::Kolay, true, 90, 0, 100 + 170},           // 20 x 8.5
        {DifficultyMode::Kolay, false, 25 * 60, 0, 0},             // past the cap: no bonus
        {DifficultyMode::Normal, false, 300, 7, 0 + 7 + 175},      // 25 x 7
        {DifficultyMode::Normal, true, 90, 0, 200 + 262},          // 262.5 rounds to the even 262
        {DifficultyMode::Normal, true, 30, 0, 200 + 288},          // 287.5 rounds to the even 288
        {DifficultyMode::Zor, true, 60, 5, 300 + 10 + 390},        // 30 x 13
        {DifficultyMode::Zor, false, 14 * 60, 0, 25},              // exactly the cap
        {DifficultyMode::Tehlikeli, false, 120, 2, 50 + 6 + 490},  // 35 x 14
        {DifficultyMode::Vurlo, true, 0, 0, 700 + 720},            // 40 x 18
        {DifficultyMode::Vurlo, false, 18 * 60 + 30, 1, 75 + 3},
        {DifficultyMode::Hayalet, false, 0, 3, 100 + 12 + 900},  // 45 x 20
        {DifficultyMode::Hayalet, true, 600, 10, 800 + 40 + 450},
        {static_cast<DifficultyMode>(9), true, 0, 4, 100 + 4 + 200},  // the fallback values
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stats->ComputeSessionScore(c.mode, c.success, c.seconds, c.gold), c.expected)
            << DifficultyModeName(c.mode) << (c.success ? " won " : " lost ") << c.seconds << " s, " << c.gold
            << " gold";
    }
    // This replaces the whole table, so it has to come after the loop. The win shows that a gold
    // rate of -3 counts as none: applied to 50 gold it would take 150 from the base of 10 and the
    // result would be clamped to 0.
    stats->scoreConfigs = {{DifficultyMode::Zor, 10, -500, 0, 0, -3}};
    EXPECT_EQ(stats->ComputeSessionScore(DifficultyMode::Zor, false, 0, 50), 0) << "a negative score is 0";
    EXPECT_EQ(stats->ComputeSessionScore(DifficultyMode::Zor, true, 0, 50), 10)
        << "negative gold rate: no gold";
}

TEST_F(Stats, FirstLaunchHoldsTheSixModesInValueOrderAndStoresNothing) {
    PrefsJournal journal;
    StatsManager* stats = MakeStats();
    ASSERT_EQ(stats->data.modes.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(stats->data.modes[i].mode, kAllDifficultyModes[i]);
        // -1 stands for "no win yet"; 0 could not, because a run can close at 0 seconds.
        EXPECT_EQ(stats->data.modes[i].stats.bestTimeSeconds, -1.0f);
    }
    EXPECT_TRUE(journal.Entries().empty());
}

TEST_F(Stats, TheStoredRecordHasExactlyThisLayout) {
    StatsData data;
    ModeStats played;
    played.sessions = 3;
    played.wins = 1;
    played.losses = 2;
    played.totalSeconds = 12.5f;
    played.totalGold = 7;
    played.totalScore = 182;
    played.bestTimeSeconds = 0.1f;
    data.modes = {{DifficultyMode::Normal, played}, {DifficultyMode::Vurlo, ModeStats::CreateDefault()}};
    // Comparing the whole string fixes member names, their order and the spelling of numbers.
    // Modes are stored as enum numbers (Normal 3, Vurlo 0) in list order, unsorted. Whole floats
    // keep their decimal point, and 0.1f is written short, not as 0.10000000149.
    EXPECT_EQ(
        StatsDataToJson(data),
        R"({"modes":[{"mode":3,"stats":{"sessions":3,"wins":1,"losses":2,"totalSeconds":12.5,)"
        R"("totalGold":7,"totalScore":182,"bestTimeSeconds":0.1}},{"mode":0,"stats":{"sessions":0,"wins":0,)"
        R"("losses":0,"totalSeconds":0.0,"totalGold":0,"totalScore":0,"bestTimeSeconds":-1.0}}]})");
}

TEST_F(Stats, AClosedRunCountsScoresStoresAndTellsItsListeners) {
    StatsManager* stats = MakeStats();
    std::vector<LastRunSummary> heard;
    Subscription s = stats->OnRunEnded.Subscribe([&](const LastRunSummary& r) { heard.push_back(r); });
    stats->BeginRun(DifficultyMode::Normal);
    stats->AddGold(4);
    // A negative amount is ignored, not subtracted: the run ends with 4 + 3 = 7 gold.
    stats->AddGold(-5);
    stats->AddGold(3);
    RunFor(300);
    EXPECT_NEAR(stats->CurrentRunSeconds(), 300, 0.01);
    PrefsJournal journal;
    stats->EndRun(false);
    EXPECT_FALSE(stats->IsInRun());
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set STATS_V1", "save"}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].mode, DifficultyMode::Normal);
    EXPECT_FALSE(heard[0].success);
    EXPECT_NEAR(heard[0].seconds, 300, 0.01);
    EXPECT_EQ(heard[0].gold, 7);
    // Normal lost after 5 minutes: base 0, 7 for the gold and 25 x (12 - 5) = 175 for time. Small
    // drift in the summed frame times vanishes in the rounding.
    EXPECT_EQ(heard[0].scoreAwarded, 182);
    const ModeStats n = stats->GetModeStats(DifficultyMode::Normal);
    EXPECT_EQ(n.sessions, 1);
    EXPECT_EQ(n.losses, 1);
    EXPECT_EQ(n.totalGold, 7);
    EXPECT_EQ(n.totalScore, 182);
    EXPECT_EQ(n.bestTimeSeconds, -1.0f) << "a loss never sets the best time";

    stats->EndRun(true);
    stats->AddGold(10);
    EXPECT_EQ(heard.size(), 1u) << "closing without an open run and gold outside a run do nothing";
    EXPECT_EQ(stats->GetOverallGold(), 7);
}

TEST_F(Stats, BeginRunTwiceClosesTheFirstAsALoss) {
    StatsManager* stats = MakeStats();
    int ended = 0;
    Subscription s = stats->OnRunEnded.Subscribe([&](const LastRunSummary&) { ++ended; });
    stats->BeginRun(DifficultyMode::Zor);
    stats->AddGold(5);
    RunFor(1);
    // Zor's run is still open here, so it is counted and announced before Kolay's begins. The 5
    // gold stays with the closed run.
    stats->BeginRun(DifficultyMode::Kolay);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Zor).losses, 1);
    EXPECT_EQ(stats->CurrentMode(), DifficultyMode::Kolay);
    EXPECT_EQ(stats->CurrentSessionGold(), 0);
}

TEST_F(Stats, OnlyAFirstOrFasterWinSetsTheBestTime) {
    StatsManager* stats = MakeStats();
    const std::pair<double, bool> runs[] = {{60, false}, {90, true}, {120, true}, {45, true}, {10, false}};
    // The best time after each run: the 60 s loss leaves -1, 90 s is the first win, 120 s is
    // slower, 45 s beats it, and 10 s is faster but lost.
    const float expectedBest[] = {-1, 90, 90, 45, 45};
    for (size_t i = 0; i < std::size(runs); ++i) {
        stats->BeginRun(DifficultyMode::Hayalet);
        RunFor(runs[i].first);
        stats->EndRun(runs[i].second);
        EXPECT_NEAR(stats->GetModeStats(DifficultyMode::Hayalet).bestTimeSeconds, expectedBest[i], 0.01) << i;
    }
    // Three of the five runs were won. Kolay has no sessions, and its rate must be 0, not 0 / 0.
    EXPECT_FLOAT_EQ(stats->GetSuccessRate(DifficultyMode::Hayalet), 3.0f / 5.0f);
    EXPECT_FLOAT_EQ(stats->GetSuccessRate(DifficultyMode::Kolay), 0.0f);
}

TEST_F(Stats, AStoredRecordMissingModesIsCompletedAfterTheStoredOnes) {
    Prefs::SetString("STATS_V1",
                     R"({"modes":[{"mode":4,"stats":{"sessions":2,"totalScore":50}},{"mode":1}]})");
    StatsManager* stats = MakeStats();
    std::vector<DifficultyMode> order;
    for (const ModeEntry& e : stats->data.modes)
        order.push_back(e.mode);
    // The stored entries keep their order, 4 then 1, and the missing ones follow by value: 0, 2,
    // 3, 5. A mode's position in the list is therefore not its enum value.
    EXPECT_EQ(order, (std::vector<DifficultyMode>{DifficultyMode::Zor, DifficultyMode::Hayalet,
                                                  DifficultyMode::Vurlo, DifficultyMode::Kolay,
                                                  DifficultyMode::Normal, DifficultyMode::Tehlikeli}));
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Zor).sessions, 2);
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Zor).bestTimeSeconds, -1.0f)
        << "a missing member keeps its default";
    EXPECT_EQ(stats->GetOverallScore(), 50);
}

TEST_F(Stats, AnUnreadableRecordIsKeptUnderABackupKeyAndNeverOverwritten) {
    // The texts fail at different depths: broken JSON, a root that is no object, modes that is no
    // list, a mode given by name, a fractional count, a count beyond 32 bits, and stats that is a
    // list. One bad value rejects the whole record.
    const char* damaged[] = {"{not json",
                             "[1,2]",
                             R"({"modes":5})",
                             R"({"modes":[{"mode":"Zor"}]})",
                             R"({"modes":[{"mode":2,"stats":{"wins":1.5}}]})",
                             R"({"modes":[{"mode":2,"stats":{"wins":99999999999}}]})",
                             R"({"modes":[{"mode":2,"stats":[]}]})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Removes the previous pass's backup; a different text left in that slot would send this
        // one to the next slot.
        Prefs::DeleteAll();
        Prefs::SetString("STATS_V1", text);
        LogCapture log;
        StatsManager* stats = MakeStats();
        EXPECT_TRUE(log.Contains(
            "[Stats] STATS_V1 could not be read; kept it under STATS_V1_BACKUP and started from defaults"));
        EXPECT_EQ(Prefs::GetString("STATS_V1_BACKUP"), text);
        EXPECT_EQ(stats->data.modes.size(), 6u);
        EXPECT_EQ(stats->GetOverallScore(), 0);
        stats->BeginRun(DifficultyMode::Kolay);
        stats->EndRun(true);
        EXPECT_EQ(Prefs::GetString("STATS_V1_BACKUP"), text) << "the next save leaves the backup alone";
        DestroyImmediate(&stats->gameObject());
    }
}

TEST_F(Stats, ASecondDifferentDamageGoesToTheNextBackupSlot) {
    Prefs::SetString("STATS_V1", "first damage");
    DestroyImmediate(&MakeStats()->gameObject());
    // The second start meets the text already held in the first slot and takes no new one. Only
    // the third start, with other text, moves on to slot 2.
    Prefs::SetString("STATS_V1", "first damage");
    DestroyImmediate(&MakeStats()->gameObject());
    Prefs::SetString("STATS_V1", "second damage");
    MakeStats();
    EXPECT_EQ(Prefs::GetString("STATS_V1_BACKUP"), "first damage");
    EXPECT_EQ(Prefs::GetString("STATS_V1_BACKUP_2"), "second damage");
    EXPECT_FALSE(Prefs::HasKey("STATS_V1_BACKUP_3")) << "the same damage twice is kept once";
}

TEST_F(Stats, WalletCoinsBecomeScoreOfAMode) {
    StatsManager* stats = MakeStats();
    {
        LogCapture log;
        EXPECT_EQ(stats->RedeemWalletCoinsToScore(DifficultyMode::Zor, 10), 0);
        EXPECT_TRUE(log.Contains("[Stats] CoinWallet bulunamadı."));
    }
    auto* wallet = GameObject::Create("Wallet")->AddComponent<CoinWallet>();
    EXPECT_EQ(stats->RedeemWalletCoinsToScore(DifficultyMode::Zor, 10), 0) << "an empty wallet";
    wallet->Add(40);
    EXPECT_EQ(stats->RedeemWalletCoinsToScore(DifficultyMode::Zor, 25), 250);
    EXPECT_EQ(wallet->Coins(), 15);
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Zor).totalScore, 250);
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Zor).totalGold, 25);
    // A request of 0 and one above the balance both convert everything, 40 coins into 400 points.
    // The refill adds 25 in the first pass, where 15 are left, and 40 in the second.
    for (const int32_t request : {0, 100}) {
        wallet->Add(40 - wallet->Coins());
        EXPECT_EQ(stats->RedeemWalletCoinsToScore(DifficultyMode::Kolay, request), 400) << request;
        EXPECT_EQ(wallet->Coins(), 0);
    }
    wallet->Add(5);
    EXPECT_EQ(stats->RedeemWalletToCurrentMode(0, false), 50) << "no difficulty manager: Kolay, coins kept";
    EXPECT_EQ(wallet->Coins(), 5);
    // Two passes of 400 plus the 50 just granted, although those 5 coins stayed in the wallet.
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Kolay).totalScore, 850);
}

}  // namespace
