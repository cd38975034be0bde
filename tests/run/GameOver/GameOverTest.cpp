/*
 * Covers the end of a run: the panel that shows the summary, the cumulative score it feeds, the
 * round score with its time brackets, and the bridge that turns a statistics result into a
 * summary. Two routes lead to the panel, RoundScoreManager::EndRun and the bridge listening to
 * StatsManager, and both end in Show. Show also updates the stored cumulative score, so the tests
 * check that a run shown more than once is counted once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/GameOver/GameOverBridge.h"
#include "run/GameOver/GameOverUIController.h"
#include "run/GameOver/PersistentScoreService.h"
#include "run/GameOver/RoundScoreManager.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class GameOver : public testsupport::EngineTest {
protected:
    // The panel with its seven lines and two buttons, under a root that holds the controller.
    GameOverUIController* MakePanel() {
        GameObject* root = GameObject::Create("GameOverUI");
        // The root stays inactive while its fields are filled, because the controller switches its
        // panel off on activation and needs the panel reference by then. Activating it earlier
        // would leave the panel showing.
        root->SetActive(false);
        ui = root->AddComponent<GameOverUIController>();
        GameObject* panel = GameObject::Create("Panel", &root->transform());
        ui->panel = panel;
        auto line = [&](const char* name) {
            return GameObject::Create(name, &panel->transform())->AddComponent<Text>();
        };
        ui->titleText = line("Title");
        ui->timeText = line("Time");
        ui->coinsText = line("Coins");
        ui->timePointsText = line("TimePoints");
        ui->coinPointsText = line("CoinPoints");
        ui->totalText = line("Total");
        ui->cumulativeText = line("Cumulative");
        ui->btnRestart = GameObject::Create("Restart", &panel->transform())->AddComponent<Button>();
        ui->btnMainMenu = GameObject::Create("MainMenu", &panel->transform())->AddComponent<Button>();
        root->SetActive(true);
        return ui;
    }
    std::vector<std::string> Lines() const {
        return {ui->titleText->text,      ui->timeText->text,       ui->coinsText->text,
                ui->timePointsText->text, ui->coinPointsText->text, ui->totalText->text,
                ui->cumulativeText->text};
    }
    // Set by MakePanel. A scene load destroys the panel, so a test that goes on after one has to
    // call MakePanel again.
    GameOverUIController* ui = nullptr;
};

// Hours are dropped, not carried into the minutes: 3725 s is 62 min 5 s and shows 02:05. Seconds
// are cut off, not rounded, so 59.9 gives 00:59. Negative, NaN and infinite times read as 00:00.
TEST(GameOverTime, MinutesAndSecondsWithoutHours) {
    const std::pair<float, const char*> cases[] = {
        {3725, "02:05"},  {59.9f, "00:59"},
        {49.9f, "00:49"}, {0, "00:00"},
        {-5, "00:00"},    {std::nanf(""), "00:00"},
        {600, "10:00"},   {std::numeric_limits<float>::infinity(), "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GameOverUIController::FormatTime(seconds), text) << seconds;
}

TEST_F(GameOver, ThePanelStartsOffAndShowsTheSummaryInItsSevenLines) {
    MakePanel();
    EXPECT_FALSE(ui->panel->activeSelf());
    ui->Show({false, 49.9f, 3, 100, 30, 130});
    EXPECT_TRUE(ui->panel->activeSelf());
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"OYUN BİTTİ", "Süre: 00:49", "Toplanan Coin: 3", "Süre Puanı: 100",
                                        "Coin Bonusu: 30", "TOPLAM PUAN (RUN): 130", "GENEL TOPLAM: 130"}));
    // A second Show on the same panel must replace the title as well as the numbers, since a panel
    // can go from a loss to a win.
    ui->Show({true, 3725, 0, 0, 0, 0});
    EXPECT_EQ(ui->titleText->text, "MİSYON BAŞARILI");
    EXPECT_EQ(ui->timeText->text, "Süre: 02:05");
}

// Two sources fill the panel after a loss: the round score first, then the statistics. The run
// counts once in the cumulative score, with the total left on screen.
TEST_F(GameOver, TheCumulativeScoreKeepsTheTotalThePanelEndsUpShowing) {
    PersistentScoreService::SetTotal(1000);
    MakePanel();
    ui->Show({false, 49.9f, 3, 100, 30, 130});
    EXPECT_EQ(PersistentScoreService::Total(), 1130);
    // The second total replaces the first: 1130 - 130 + 182 = 1182. Plain adding would give 1312
    // and count the run twice.
    ui->Show({false, 49.9f, 3, 0, 9, 182});
    EXPECT_EQ(PersistentScoreService::Total(), 1182);
    EXPECT_EQ(ui->totalText->text, "TOPLAM PUAN (RUN): 182");
    EXPECT_EQ(ui->cumulativeText->text, "GENEL TOPLAM: 1182");
    ui->Show({false, 49.9f, 3, 0, 9, 182});
    EXPECT_EQ(PersistentScoreService::Total(), 1182) << "the same total again adds nothing";
    // The run's share drops from 182 to 0, so the stored score returns to the 1000 it had before
    // the run.
    ui->Show({false, 49.9f, 3, 0, 0, -40});
    EXPECT_EQ(PersistentScoreService::Total(), 1000) << "a negative total counts as 0";
}

TEST_F(GameOver, TheCumulativeScoreIsStoredAsDigitsAndNeverGoesBelowZero) {
    EXPECT_EQ(PersistentScoreService::Total(), 0) << "absent reads as 0";
    PrefsJournal journal;
    PersistentScoreService::Add(250);
    // A negative amount is ignored, not subtracted, so the stored text stays at 250.
    PersistentScoreService::Add(-100);
    EXPECT_EQ(Prefs::GetString("CumulativeScore_V1"), "250");
    EXPECT_GE(journal.SaveCount(), 2) << "every write flushes";
    // One below the limit, so adding 10 would overflow a signed 64-bit integer. The sum must stop
    // at the maximum instead of wrapping to a negative score.
    PersistentScoreService::SetTotal(std::numeric_limits<int64_t>::max() - 1);
    PersistentScoreService::Add(10);
    EXPECT_EQ(PersistentScoreService::Total(), std::numeric_limits<int64_t>::max())
        << "stops at the largest value";
    PersistentScoreService::SetTotal(-7);
    EXPECT_EQ(Prefs::GetString("CumulativeScore_V1"), "0");
}

TEST_F(GameOver, AnUnreadableCumulativeScoreIsKeptAsABackupAndCountsAsZero) {
    // Accepted text is digits alone: trailing letters, a sign or a leading space make it
    // unreadable, and the twenty nines do not fit in 64 bits.
    for (const char* text : {"12abc", "-5", "", " 7", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        // Clears the backup left by the previous pass, so the backup check below can't be met by
        // an older text.
        Prefs::DeleteAll();
        Prefs::SetString("CumulativeScore_V1", text);
        LogCapture log;
        EXPECT_EQ(PersistentScoreService::Total(), 0);
        EXPECT_TRUE(log.ContainsFragment("[Score] CumulativeScore_V1 could not be read"));
        PersistentScoreService::Add(5);
        EXPECT_EQ(PersistentScoreService::Total(), 5);
        // The Add above overwrote the main key, so the backup is now the one place where the old
        // text can still be found.
        EXPECT_EQ(Prefs::GetString("CumulativeScore_V1_BACKUP"), text);
    }
}

TEST_F(GameOver, TheRoundScoreTimesOnGameTimeAndScoresByBracket) {
    MakePanel();
    auto* round = GameObject::Create("Round")->AddComponent<RoundScoreManager>();
    Step();
    EXPECT_TRUE(round->IsRunning()) << "begins at scene start";
    round->RegisterCoinPickup(2);
    // A negative pickup is ignored, so the count is 2 + 1 = 3 and the bonus 3 x 10 = 30.
    round->RegisterCoinPickup(-4);
    round->RegisterCoinPickup(1);
    Step(249, 0.2f);  // 49.8 s of game time after the first frame's 1/60 s
    // The clock stands near 49.82 s, just under the 50 s bound, so the run earns 100 for time.
    // With the 30 for coins the total is 130.
    round->EndRun(false);
    EXPECT_FALSE(round->IsRunning());
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"OYUN BİTTİ", "Süre: 00:49", "Toplanan Coin: 3", "Süre Puanı: 100",
                                        "Coin Bonusu: 30", "TOPLAM PUAN (RUN): 130", "GENEL TOPLAM: 130"}));
    // A marker text: if the second EndRun reached the panel, Show would write a title over it.
    ui->titleText->text = "kept";
    round->EndRun(true);
    EXPECT_EQ(ui->titleText->text, "kept") << "a second close does nothing";
}

TEST_F(GameOver, TimeBracketsIncludeTheirLowerBoundAndFallBackToTheLargest) {
    auto* round = GameObject::Create("Round")->AddComponent<RoundScoreManager>();
    // 49.99 still earns 100 while 50 already earns 200, so a bracket holds its lower bound and not
    // its upper. 20000 and -1 lie in no bracket and get the largest points, 350.
    const std::pair<float, int32_t> cases[] = {{0, 100},   {49.99f, 100}, {50, 200},    {119.9f, 200},
                                               {120, 350}, {9998, 350},   {20000, 350}, {-1, 350}};
    for (const auto& [t, points] : cases)
        EXPECT_EQ(round->EvaluateTimePoints(t), points) << t;
    round->timeBrackets.clear();
    EXPECT_EQ(round->EvaluateTimePoints(10), 0);
    // 30 lies outside both brackets. A search for the largest that started from 0 would return 0
    // here, so it has to start from a bracket's own points.
    round->timeBrackets = {{0, 10, -5}, {10, 20, -2}};
    EXPECT_EQ(round->EvaluateTimePoints(30), -2) << "the largest, even when all are negative";
}

TEST_F(GameOver, TheBridgeTurnsTheStatisticsResultIntoTheSummary) {
    // At 90 s the time part is 25 x (12 - 1.5) = 262.5. The total fits the even rounding: 200 +
    // 262 + 8 = 470, where rounding up would give 471.
    ModeScoreConfig normal{DifficultyMode::Normal, 200, 0, 25, 12, 2};
    const GameOverSummary s = GameOverBridge::SummaryFor({DifficultyMode::Normal, true, 90, 4, 470}, &normal);
    EXPECT_TRUE(s.victory);
    EXPECT_EQ(s.timePoints, 262) << "25 x 10.5 = 262.5 rounds to the even 262";
    EXPECT_EQ(s.coinPoints, 8);
    EXPECT_EQ(s.totalPoints, 470) << "the statistics' own score";
    // Without a config there is nothing to split the score by, so both parts are 0 while the total
    // is still passed on.
    const GameOverSummary none = GameOverBridge::SummaryFor({DifficultyMode::Zor, false, 30, 4, 99}, nullptr);
    EXPECT_EQ(none.timePoints, 0);
    EXPECT_EQ(none.coinPoints, 0);
    EXPECT_EQ(none.totalPoints, 99);
    // With the cap at 0, half a minute would give 30 x (0 - 0.5) = -15, and four coins at -2 would
    // give -8. Both parts must show as 0.
    ModeScoreConfig noCap{DifficultyMode::Zor, 1, 1, 30, 0, -2};
    const GameOverSummary capless =
        GameOverBridge::SummaryFor({DifficultyMode::Zor, false, 30, 4, 1}, &noCap);
    EXPECT_EQ(capless.timePoints, 0);
    EXPECT_EQ(capless.coinPoints, 0);
}

TEST_F(GameOver, TheBridgeFillsThePanelWhenTheStatisticsCloseARun) {
    auto* stats = GameObject::Create("Stats")->AddComponent<StatsManager>();
    MakePanel();
    auto* bridge = GameObject::Create("Bridge")->AddComponent<GameOverBridge>();
    bridge->ui = ui;
    // Takes the bridge through a disable and an enable before the run, so the filled panel below
    // also shows that it listens again after being switched back on.
    bridge->SetEnabled(false);
    bridge->SetEnabled(true);
    stats->BeginRun(DifficultyMode::Normal);
    stats->AddGold(7);
    // 600 frames of 0.5 s make 300 s, or 5 minutes: 25 x (12 - 5) = 175 for time, plus 7 for the
    // gold, gives 182.
    Step(300 * 2, 0.5f);
    stats->EndRun(false);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"OYUN BİTTİ", "Süre: 05:00", "Toplanan Coin: 7", "Süre Puanı: 175",
                                        "Coin Bonusu: 7", "TOPLAM PUAN (RUN): 182", "GENEL TOPLAM: 182"}));
    bridge->SetEnabled(false);
    ui->totalText->text = "kept";
    stats->BeginRun(DifficultyMode::Normal);
    stats->EndRun(false);
    EXPECT_EQ(ui->totalText->text, "kept") << "a disabled bridge does not listen";
}

TEST_F(GameOver, TheMainMenuButtonRecordsOnlyARunThatIsStillOpen) {
    auto* tracker = GameObject::Create("Records")->AddComponent<RunSessionTracker>();
    MakePanel();
    tracker->BeginRun("Zor");
    (void)tracker->FinishAndPersist("GameOver");  // the day counter's record of a lost run
    ui->Show({});
    ui->btnMainMenu->Press();
    EXPECT_EQ(RunSessionTracker::LoadHistory().entries.size(), 1u) << "the lost run is recorded once";
    // The button only asks for the scene change; the active scene is checked after a frame has
    // run.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");

    // The load took the first panel with it, while the tracker survived and can begin another run.
    MakePanel();
    tracker->BeginRun("Kolay");
    ui->OnMainMenu();
    EXPECT_EQ(RunSessionTracker::LoadHistory().entries.size(), 2u) << "a run still open is recorded here";
    // The record must be flushed before the scene changes, not left waiting for a later save.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(GameOver, RestartLoadsTheActiveSceneAgain) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("WithRefs"));
    MakePanel();
    // A Ref can be asked whether its object still exists. The scene name alone would not show a
    // reload, because it is the same before and after.
    const Ref<GameObject> before = ui->panel;
    ui->Show({});
    ui->btnRestart->Press();
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "WithRefs");
    EXPECT_FALSE(before) << "a fresh copy of the scene";
}

}  // namespace
