/*
 * Covers how a run is timed, scored and stored, using a real tracker, a real wallet and in-engine
 * preferences. BeginRun marks the starting coins and time; FinishAndPersist works out the gain and
 * score, then writes the last run, the history and, if beaten, the best score, which the static
 * readers parse back. The device clock is pinned to one moment, so the stored JSON can be compared
 * as a whole string. Key names, member order and number format are therefore part of what these
 * tests hold fixed.
 */
#include "run/RunRecords/RunSessionTracker.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/NetworkClock/UtcClock.h"
#include "support/EngineFixture.h"

using namespace engine;
using Result = RunSessionTracker::RunResult;

namespace {

const int64_t kEnd = *UtcClock::FromDateTime(2025, 5, 4, 18, 30, 0);

class Records : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pinned time is static and outlives the engine, so TearDown has to release it or
        // later tests would run with a frozen clock.
        UtcClock::PinDeviceNow(kEnd);
        tracker = GameObject::Create("Records")->AddComponent<RunSessionTracker>();
        wallet = GameObject::Create("Wallet")->AddComponent<CoinWallet>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        UtcClock::PinDeviceNow(std::nullopt);
    }
    // Whole half-seconds of real time, so the run's length is exact.
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 2), 0.5f); }

    RunSessionTracker* tracker = nullptr;
    CoinWallet* wallet = nullptr;
};

TEST_F(Records, ScoreIsABaseByLengthPlusTenPerCoinGained) {
    // The base is 100 below 50 s, 150 from 50 s and 200 from 120 s, with no further rise even at
    // 5000 s. For example, 2 coins at 119.9 s give 150 + 20 = 170. A loss of coins counts as no
    // gain, so -3 coins still score 100.
    const std::tuple<int32_t, float, int32_t> cases[] = {{0, 0, 100},      {0, 49.9f, 100},    {0, 50, 150},
                                                         {2, 119.9f, 170}, {0, 120, 200},      {5, 130, 250},
                                                         {-3, 10, 100},    {1000, 5000, 10200}};
    for (const auto& [coins, seconds, expected] : cases)
        EXPECT_EQ(RunSessionTracker::ComputeScore(coins, seconds), expected)
            << coins << " coins, " << seconds << " s";
}

TEST_F(Records, ABegunRunRecordsItsLengthAndCoinsInThisLayout) {
    wallet->Add(3);
    tracker->BeginRun("Zor");
    // 260 steps of 0.5 s. A half is exact in binary, so the sum has no rounding error and is
    // stored as 130.0.
    RunFor(130);
    wallet->Add(5);
    // Created after the setup, so it lists only the writes of the finish: three values, then one
    // save for them all.
    PrefsJournal journal;
    const Result r = tracker->FinishAndPersist("GameOver");
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set RUN_LAST_JSON", "set RUN_HISTORY_JSON",
                                                           "set RUN_HIGHSCORE", "save"}));
    // 130 s gives the base of 200, and 8 - 3 = 5 coins add 50, which makes 250.
    const std::string expected =
        R"({"reason":"GameOver","difficulty":"Zor","utcTicks":)" + std::to_string(kEnd) +
        R"(,"timeSec":130.0,"coinsStart":3,"coinsEnd":8,"coinsGained":5,"score":250})";
    EXPECT_EQ(Prefs::GetString("RUN_LAST_JSON"), expected);
    EXPECT_EQ(Prefs::GetString("RUN_HISTORY_JSON"), R"({"entries":[)" + expected + "]}");
    EXPECT_EQ(Prefs::GetInt("RUN_HIGHSCORE"), 250);
    EXPECT_EQ(RunSessionTracker::GetLastRun(), r);
    EXPECT_FALSE(tracker->IsStarted());
}

TEST_F(Records, WithoutABegunRunTheWholeWalletCountsAsGained) {
    wallet->Add(37);
    RunFor(200);
    const Result r = tracker->FinishAndPersist("GameOver");
    // The 200 s that passed are not counted without BeginRun: the length is 0, so the base is 100,
    // and 37 coins add 370.
    EXPECT_EQ(r.score, 470);
    EXPECT_EQ(r.coinsGained, 37);
    EXPECT_EQ(r.timeSec, 0.0f);
    EXPECT_EQ(r.difficulty, "");
}

TEST_F(Records, TheHistoryKeepsTheLastThirtyAndTheBestScoreOnlyRises) {
    // One run more than the history holds. The first takes the wallet from 0 to 50 and each of the
    // other 30 adds one coin, ending at 80.
    for (int i = 0; i < 31; ++i) {
        tracker->BeginRun("Kolay");
        wallet->Add(i == 0 ? 50 : 1);  // the first run scores best by far
        (void)tracker->FinishAndPersist("GameOver");
    }
    const RunSessionTracker::RunHistory h = RunSessionTracker::LoadHistory();
    ASSERT_EQ(h.entries.size(), 30u);
    EXPECT_EQ(h.entries.front().coinsStart, 50) << "the oldest (the first run) was dropped";
    EXPECT_EQ(h.entries.back().coinsEnd, 80);
    // 100 + 50 * 10 from the first run. The best score is stored apart from the history, so it
    // outlives the entry that set it.
    EXPECT_EQ(RunSessionTracker::GetHighScore(), 600);

    tracker->BeginRun("Kolay");
    // The same gain as the first run, so the score is 600 again and only ties the record.
    wallet->Add(50);
    PrefsJournal journal;
    (void)tracker->FinishAndPersist("GameOver");
    for (const std::string& e : journal.Entries())
        EXPECT_NE(e, "set RUN_HIGHSCORE") << "an equal score is not written";
}

TEST_F(Records, ADamagedHistoryIsKeptAsABackupAndANewOneStarts) {
    // Valid JSON with a string where the score needs a number, so one wrongly typed entry makes
    // the whole history unreadable.
    Prefs::SetString("RUN_HISTORY_JSON", R"({"entries":[{"reason":"GameOver","score":"lots"}]})");
    Prefs::SetString("RUN_LAST_JSON", "garbage");
    EXPECT_FALSE(RunSessionTracker::GetLastRun());
    LogCapture log;
    const Result r = tracker->FinishAndPersist("GameOver");
    EXPECT_TRUE(
        log.Contains("[Run] RUN_HISTORY_JSON could not be read; kept it under RUN_HISTORY_JSON_BACKUP "
                     "and started from defaults"));
    // The backup holds the old text unchanged, so nothing is lost when the new history replaces
    // it.
    EXPECT_EQ(Prefs::GetString("RUN_HISTORY_JSON_BACKUP"),
              R"({"entries":[{"reason":"GameOver","score":"lots"}]})");
    const RunSessionTracker::RunHistory h = RunSessionTracker::LoadHistory();
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0], r);
}

TEST_F(Records, ReadingToleratesMissingMembersButNotWrongTypes) {
    const std::optional<Result> partial =
        RunSessionTracker::RunResultFromJson(R"({"reason":"GameOver","score":7})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->score, 7);
    EXPECT_EQ(partial->difficulty, "");
    // In turn: a fraction for a whole number, 2^32 for a 32-bit count, a string for a number, an
    // array for the object, and a number for a string. Each one rejects the whole result; no
    // default is put in its place.
    for (const char* bad :
         {R"({"utcTicks":1.5})", R"({"coinsEnd":4294967296})", R"({"timeSec":"1"})", "[]", R"({"reason":3})"})
        EXPECT_FALSE(RunSessionTracker::RunResultFromJson(bad)) << bad;
    // A missing "entries" is accepted, but one of the wrong type is not.
    EXPECT_FALSE(RunSessionTracker::RunHistoryFromJson(R"({"entries":{}})"));
    EXPECT_TRUE(RunSessionTracker::RunHistoryFromJson(R"({})"));
}

TEST_F(Records, TheFirstTrackerWinsAndSurvivesSceneLoads) {
    GameObject* second = GameObject::Create("Another");
    second->AddComponent<RunSessionTracker>();
    // The new scene has no objects, so an Instance found afterwards can only have been carried
    // over from before the load.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson({{"objects", nlohmann::json::array()}}, "Next"));
    Step();
    EXPECT_EQ(RunSessionTracker::Instance.Get(), tracker);
}

}  // namespace
