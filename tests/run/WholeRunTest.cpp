// The whole game headless, as a player meets it: the main menu, a mode, the house, five deaths
// (reported through the player's death entry, as a landed enemy hit reports them), the game-over
// panel and back to the menu; then the records on disk.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "meta/NetworkClock/UtcClock.h"
#include "run/DailyGate/DailyModeGate.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/GameOver/GameOverUIController.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"
#include "tests/run/RunFlowFixture.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

class WholeRun : public runtest::RunFlowTest {};

TEST_F(WholeRun, FromTheMenuThroughFiveDeathsToTheGameOverPanelAndBack) {
    PlayModeFromMenu("Zor");
    ASSERT_TRUE(DifficultyManager::Instance);
    EXPECT_EQ(DifficultyManager::Instance->CurrentMode, DifficultyMode::Zor);
    EXPECT_EQ(TextAt("RunUI/DayCounter/Text"), "Gün 5");
    EXPECT_TRUE(StatsManager::Instance->IsInRun());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Zor starts with five days and a death costs one. These four count down to 1 with the run
    // still open; the fifth, after the loop, takes the last day and ends it.
    for (int death = 1; death <= 4; ++death) {
        SCOPED_TRACE(death);
        DieOnce();
        EXPECT_EQ(TextAt("RunUI/DayCounter/Text"), "Gün " + std::to_string(5 - death));
        EXPECT_EQ(TextAt("RunUI/DayPopup/Text"), std::to_string(5 - death) + ". GÜN");
        EXPECT_FALSE(GameObject::Find("RunUI/GameOverPanel"));
    }
    DieOnce();
    EXPECT_EQ(TextAt("RunUI/DayCounter/Text"), "Gün 0");
    ASSERT_NE(GameObject::Find("RunUI/GameOverPanel"), nullptr) << "the panel is on";

    // A copy, because the summary is still compared after the engine has stopped.
    const LastRunSummary last = StatsManager::Instance->LastRun;
    EXPECT_EQ(last.mode, DifficultyMode::Zor);
    EXPECT_FALSE(last.success);
    EXPECT_GT(last.seconds, 15.0f) << "four respawns of about 4.25 s and the last fade";
    // The run's length depends on fades and respawns, so the expected score is computed from the
    // recorded seconds instead of being written as a number.
    const int32_t score =
        StatsManager::Instance->ComputeSessionScore(DifficultyMode::Zor, false, last.seconds, 0);
    EXPECT_EQ(last.scoreAwarded, score);
    const std::string window = "RunUI/GameOverPanel/Window/";
    EXPECT_EQ(TextAt(window + "Title"), "OYUN BİTTİ");
    EXPECT_EQ(TextAt(window + "Time"), "Süre: " + GameOverUIController::FormatTime(last.seconds));
    EXPECT_EQ(TextAt(window + "Coins"), "Toplanan Coin: 0");
    // 25 is Zor's base for a lost run, and without coins the rest is the time bonus. A run of 60 s
    // would score 25 + 30 x 13 = 415 and show 390 here.
    EXPECT_EQ(TextAt(window + "TimePoints"), "Süre Puanı: " + std::to_string(score - 25));
    EXPECT_EQ(TextAt(window + "CoinPoints"), "Coin Bonusu: 0");
    EXPECT_EQ(TextAt(window + "Total"), "TOPLAM PUAN (RUN): " + std::to_string(score));
    EXPECT_EQ(TextAt(window + "Cumulative"), "GENEL TOPLAM: " + std::to_string(score));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "the player can reach the buttons";

    Press({"MainMenuButton"});
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainMenu"; }, 60));
    Step(2);
    EXPECT_NE(GameObject::Find("MenuCanvas/MainPanel"), nullptr) << "the menu shows its main panel";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(DifficultyManager::Instance->CurrentMode, DifficultyMode::Zor)
        << "the mode outlives the scenes";

    // The records, read back from the file.
    StopEngine();
    // Reopening the file after shutdown makes the checks below read what reached the disk, not
    // values still in memory.
    ASSERT_TRUE(Prefs::Open(prefsFile));
    const Json stats = Json::parse(Prefs::GetString("STATS_V1"));
    ASSERT_EQ(stats["modes"].size(), 6u);
    // A first launch lists the modes by enum value, so index 4 is Zor. A record completed from an
    // older one may have another order.
    const Json& zor = stats["modes"][4];
    EXPECT_EQ(zor["mode"], 4);
    EXPECT_EQ(zor["stats"]["sessions"], 1);
    EXPECT_EQ(zor["stats"]["losses"], 1);
    EXPECT_EQ(zor["stats"]["wins"], 0);
    EXPECT_EQ(zor["stats"]["totalScore"], score);
    EXPECT_EQ(zor["stats"]["bestTimeSeconds"], -1.0);
    const Json history = Json::parse(Prefs::GetString("RUN_HISTORY_JSON"));
    ASSERT_EQ(history["entries"].size(), 1u) << "the lost run is recorded once";
    const Json& record = history["entries"][0];
    EXPECT_EQ(record["reason"], "GameOver");
    EXPECT_EQ(record["difficulty"], "Zor");
    EXPECT_EQ(record["coinsGained"], 0);
    EXPECT_NEAR(record["timeSec"].get<double>(), last.seconds, 0.05);
    // The history has its own score formula, apart from ComputeSessionScore, and it must be fed
    // the record's own seconds, which may differ slightly from last.seconds.
    EXPECT_EQ(record["score"], RunSessionTracker::ComputeScore(0, record["timeSec"].get<float>()));
    EXPECT_EQ(Json::parse(Prefs::GetString("RUN_LAST_JSON")), record);
    EXPECT_EQ(Prefs::GetInt("RUN_HIGHSCORE"), record["score"].get<int>());
    // The running total is kept as text, unlike the integer high score, and adds up the
    // StatsManager score, not the history's.
    EXPECT_EQ(Prefs::GetString("CumulativeScore_V1"), std::to_string(score));
    EXPECT_FALSE(Prefs::HasKey("DMGATE_LAST_Vurlo"));
    EXPECT_FALSE(Prefs::HasKey("DMGATE_LAST_Hayalet"));
    Prefs::Close();
}

TEST_F(WholeRun, AGhostRunLocksHayaletForADayAndTheMenuRefusesIt) {
    const int64_t start = *UtcClock::FromDateTime(2025, 8, 1, 20, 0, 0);
    // The clock is frozen before the mode is chosen, so the stored stamp can be compared to the
    // exact tick.
    UtcClock::PinDeviceNow(start);
    PlayModeFromMenu("Hayalet");
    EXPECT_EQ(DifficultyManager::Instance->CurrentMode, DifficultyMode::Hayalet);
    // The stamp is already there while the run is open, so leaving early does not give the day
    // back.
    EXPECT_EQ(Prefs::GetString("DMGATE_LAST_Hayalet"), std::to_string(start));
    // Leaving an unfinished run from the panel's handler records it, once.
    UtcClock::PinDeviceNow(start + 3 * UtcClock::kTicksPerHour);
    // The argument true also finds the controller while it is inactive. The handler is called
    // directly because the run has not ended and its panel has not been opened.
    FindObjectOfType<GameOverUIController>(true)->OnMainMenu();
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainMenu"; }, 60));
    // The extra frames give a second record time to appear if both the handler and the scene
    // change wrote one.
    Step(3);
    EXPECT_EQ(RunSessionTracker::LoadHistory().entries.size(), 1u);
    PressStart();
    // 24 hours less the 3 that were pinned leaves 21:00:00, and the frozen clock keeps the
    // countdown still. Vurlo is locked by its own stamp, so it stays ready.
    EXPECT_EQ(TextAt("MenuCanvas/ModePanel/Mode_Hayalet/Status"), "Kalan: 21:00:00");
    EXPECT_EQ(TextAt("MenuCanvas/ModePanel/Mode_Vurlo/Status"), "Hazır");
    Press({"Mode_Hayalet"});
    EXPECT_EQ(ActiveScene(), "MainMenu") << "a disabled button does nothing";
    EXPECT_EQ(GameObject::Find("MenuCanvas/GateLockedPanel"), nullptr);
    // The pin is static and outlives this test; releasing it keeps later tests in the process from
    // seeing the frozen time.
    UtcClock::PinDeviceNow(std::nullopt);
}

}  // namespace
