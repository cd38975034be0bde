// The finish: the car's animation, the fade on real time and the waits on game time before the
// winning panel, its score for a given time and coin count, a win closed once as a win in the round
// score, the statistics and the run records, and the player safe and still from its first frame.
#include "world/Victory/GameEndController.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/Player/PlayerDeath.h"
#include "run/GameOver/GameOverBridge.h"
#include "run/GameOver/GameOverUIController.h"
#include "run/GameOver/PersistentScoreService.h"
#include "run/GameOver/RoundScoreManager.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "world/Victory/ScreenFader.h"

using namespace engine;

namespace {

// The expected points are 600 minus the seconds rounded to a whole number, never below zero. The
// halves pin the rounding: 299.5 and 300.5 both round to 300 and give 300 points, where rounding
// halves up would give 299 for the second; 301.5 goes to 302 and gives 298. A run of 9000 s shows
// that the result stops at 0 instead of going negative.
TEST(VictoryScore, TimePointsRoundHalvesToEven) {
    const std::pair<float, int32_t> cases[] = {{0, 600},      {250, 350},  {299.5f, 300}, {300.5f, 300},
                                               {301.5f, 298}, {599.4f, 1}, {600, 0},      {9000, 0}};
    for (const auto& [seconds, points] : cases)
        EXPECT_EQ(GameEndController::TimePoints(600, seconds), points) << seconds;
}

// The fixture builds a small scene by hand: a results panel with its score components, a fader
// overlay, an animated car and the end controller wired to them. Tests change the controller's
// public fields after SetUp and before StartFinishSequence.
class Victory : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag is static and outlives the scene, so it is cleared here and again in TearDown;
        // a value left by another test would otherwise decide the invulnerability checks.
        PlayerDeath::GlobalInvuln = false;
        GameObject* uiRoot = GameObject::Create("RunUI");
        // The root stays inactive until every reference below is set, so its components first
        // become active fully wired. The end controller gets the same treatment further down.
        uiRoot->SetActive(false);
        ui = uiRoot->AddComponent<GameOverUIController>();
        panel = GameObject::Create("Panel", &uiRoot->transform());
        // The panel starts hidden because the tests read its active flag as the sign that the
        // winning screen has come.
        panel->SetActive(false);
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
        round = uiRoot->AddComponent<RoundScoreManager>();
        bridge = uiRoot->AddComponent<GameOverBridge>();
        bridge->ui = ui;
        uiRoot->SetActive(true);

        GameObject* faderGo = GameObject::Create("Fader");
        overlay = faderGo->AddComponent<CanvasGroup>();
        fader = faderGo->AddComponent<ScreenFader>();

        car = GameObject::Create("Car");
        GameObject::Create("Chassis", &car->transform());
        anim = car->AddComponent<Animator>();
        anim->SetController(AssetRef<AnimatorController>::Load("Animators/CarFinish"));

        GameObject* endGo = GameObject::Create("GameEnd");
        endGo->SetActive(false);
        end = endGo->AddComponent<GameEndController>();
        end->fader = fader;
        end->carAnimator = anim;
        endGo->SetActive(true);
        Step();
    }
    void TearDown() override {
        // The time scale is global as well; the half-speed case would slow every later test if it
        // were left at 0.5.
        Time::SetTimeScale(1);
        PlayerDeath::GlobalInvuln = false;
        EngineTest::TearDown();
    }
    // Steps one frame at a time until the panel shows; the real seconds that took.
    double RealSecondsToPanel(int maxFrames = 600) {
        const double start = Time::realtimeSinceStartup();
        for (int i = 0; i < maxFrames && !panel->activeSelf(); ++i)
            Step();
        return Time::realtimeSinceStartup() - start;
    }

    GameOverUIController* ui = nullptr;
    GameObject* panel = nullptr;
    RoundScoreManager* round = nullptr;
    GameOverBridge* bridge = nullptr;
    CanvasGroup* overlay = nullptr;
    ScreenFader* fader = nullptr;
    GameObject* car = nullptr;
    Animator* anim = nullptr;
    GameEndController* end = nullptr;
};

// SetUp has already stepped one frame, so these are the values the overlay rests at. A clear
// overlay that still blocked raycasts would swallow clicks without anything to see.
TEST_F(Victory, TheFaderStartsClearAndLetsInputThrough) {
    EXPECT_EQ(overlay->alpha, 0);
    EXPECT_FALSE(overlay->blocksRaycasts);
    EXPECT_FALSE(overlay->interactable);
}

struct TimelineCase {
    const char* name;
    float timeScale;
    double panelAfter;  // real seconds: the waits of game time stretch, the fade does not
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures rather than the bytes of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class VictoryTimeline : public Victory, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(VictoryTimeline, TriggerLeadFadeHoldThenThePanel) {
    const TimelineCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    const double pressed = Time::realtimeSinceStartup();
    end->StartFinishSequence();
    // Four frames are about 0.07 s, well inside the lead at either time scale.
    Step(4);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Finish")) << "the car's animation runs";
    EXPECT_EQ(overlay->alpha, 0) << "the lead comes before the fade";
    EXPECT_FALSE(overlay->blocksRaycasts);
    // Half way through the fade (real time), whatever the time scale.
    const double lead = 1.0 / c.timeScale;
    // The fade takes 0.8 real seconds, so its middle lies 0.4 s after the lead: 1.4 s from the
    // press at full speed, 2.4 s at half speed. One frame moves alpha by about 0.02, which the
    // tolerance of 0.05 covers.
    while (Time::realtimeSinceStartup() - pressed < lead + 0.4)
        Step();
    EXPECT_NEAR(overlay->alpha, 0.5f, 0.05f);
    EXPECT_TRUE(overlay->blocksRaycasts);
    EXPECT_FALSE(panel->activeSelf());
    // The limit of 10 real seconds ends the loop if the panel never comes; the time check below
    // then fails instead of the test hanging.
    while (!panel->activeSelf() && Time::realtimeSinceStartup() - pressed < 10)
        Step();
    EXPECT_NEAR(Time::realtimeSinceStartup() - pressed, c.panelAfter, 3.0 / 60);
    EXPECT_EQ(overlay->alpha, 1) << "the screen stays black under the panel";
    EXPECT_TRUE(end->IsFinished());
    EXPECT_EQ(ui->titleText->text, "MİSYON BAŞARILI");
}

// The totals come from 1.0 s lead and 0.6 s black hold in game time plus 0.8 s fade in real time.
// Full speed gives 1.0 + 0.8 + 0.6 = 2.4 s; half speed gives 2.0 + 0.8 + 1.2 = 4.0 s.
INSTANTIATE_TEST_SUITE_P(Table, VictoryTimeline,
                         ::testing::Values(TimelineCase{"FullSpeed", 1.0f, 2.4},
                                           TimelineCase{"HalfSpeed", 0.5f, 4.0}),
                         testsupport::CaseName());

TEST_F(Victory, TheWinningSummaryScoresTheTimeAndTheRoundsCoins) {
    round->RegisterCoinPickup(7);
    // With this off, the summary takes its time from manualElapsedSeconds, so the score does not
    // depend on how long the test has run. 90 s gives 600 - 90 = 510 points, 7 coins give 70,
    // together 580.
    end->useTimeSinceLevelLoad = false;
    end->manualElapsedSeconds = 90;
    const GameOverSummary s = end->BuildSummary(true);
    EXPECT_TRUE(s.victory);
    EXPECT_EQ(s.elapsedSeconds, 90);
    EXPECT_EQ(s.timePoints, 510) << "whatever the real run time";
    EXPECT_EQ(s.coins, 7) << "the round's coins";
    EXPECT_EQ(s.coinPoints, 70);
    EXPECT_EQ(s.totalPoints, 580);
    end->useTimeSinceLevelLoad = true;
    // 300 frames at 60 per second make 5 s; the tolerance leaves room for the frame SetUp has
    // already stepped.
    Step(60 * 5);
    EXPECT_NEAR(end->BuildSummary(true).elapsedSeconds, 5.0f, 0.05f) << "game time since the scene loaded";
}

TEST_F(Victory, WithoutARoundScoreTheSetCoinsCount) {
    // With the round score gone, the coins come from SetRunData, which takes seconds first and
    // coins second. Negative values are raised to zero, and 4 coins give 40 points.
    Destroy(round);
    Step();
    end->SetRunData(-4, -3);
    EXPECT_EQ(end->manualElapsedSeconds, 0);
    EXPECT_EQ(end->BuildSummary(true).coins, 0);
    end->SetRunData(12, 4);
    EXPECT_EQ(end->BuildSummary(true).coinPoints, 40);
}

TEST_F(Victory, AFadeOfZeroSecondsIsBlackAtOnce) {
    end->fadeInSeconds = 0;
    end->animLeadSeconds = 0;
    end->StartFinishSequence();
    // No frame is stepped before this check, so with no lead and no fade time the screen must turn
    // black inside StartFinishSequence itself.
    EXPECT_EQ(overlay->alpha, 1);
}

TEST_F(Victory, TheWinIsClosedOnceAsAWinWithTheVictoryLeftOnThePanel) {
    // A stored total other than zero shows that the run is added to it and does not replace it.
    PersistentScoreService::SetTotal(100);
    StatsManager* stats = GameObject::Create("Stats")->AddComponent<StatsManager>();
    stats->BeginRun(DifficultyMode::Normal);
    RunSessionTracker* tracker = GameObject::Create("Runs")->AddComponent<RunSessionTracker>();
    tracker->BeginRun("Normal");
    round->RegisterCoinPickup(3);
    // Without the hold the panel comes after lead and fade alone, 1.0 + 0.8 s, which fixes the
    // time in the score below.
    end->blackHoldSeconds = 0;
    end->StartFinishSequence();
    Step(60 * 3);
    ASSERT_TRUE(panel->activeSelf());
    // This summary is printed only if the total check fails; the expected total is worked out
    // separately, as 628, which makes the stored total 728.
    const GameOverSummary shown = end->BuildSummary(true);
    EXPECT_EQ(ui->titleText->text, "MİSYON BAŞARILI");
    EXPECT_EQ(ui->coinsText->text, "Toplanan Coin: 3");
    EXPECT_EQ(ui->coinPointsText->text, "Coin Bonusu: 30");
    const int32_t total = 600 - 2 + 30;  // the panel came 1.8 s after the press: 2 s rounded
    EXPECT_EQ(ui->totalText->text, "TOPLAM PUAN (RUN): " + std::to_string(total)) << shown.totalPoints;
    EXPECT_EQ(PersistentScoreService::Total(), 100 + total) << "the run counts once, with the total shown";

    const ModeStats normal = stats->GetModeStats(DifficultyMode::Normal);
    EXPECT_EQ(normal.sessions, 1);
    EXPECT_EQ(normal.wins, 1);
    EXPECT_EQ(normal.losses, 0);
    EXPECT_GT(normal.bestTimeSeconds, 0);
    EXPECT_TRUE(stats->LastRun.success);
    EXPECT_FALSE(stats->IsInRun());
    EXPECT_FALSE(round->IsRunning());
    const RunSessionTracker::RunHistory history = RunSessionTracker::LoadHistory();
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].reason, "Victory");

    // Later starts, a new run of the statistics and the panel's menu button add nothing.
    end->StartFinishSequence();
    Step(60 * 3);
    // Starting a run straight after the win checks that the win left no open run behind to be
    // counted as a loss.
    stats->BeginRun(DifficultyMode::Normal);
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Normal).losses, 0) << "the won run is not closed again";
    EXPECT_FALSE(tracker->IsStarted());
    EXPECT_EQ(RunSessionTracker::LoadHistory().entries.size(), 1u);
    EXPECT_EQ(PersistentScoreService::Total(), 100 + total);
}

TEST_F(Victory, FromTheFirstFrameThePlayerCannotDieOrAct) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    auto* death = player->AddComponent<PlayerDeath>();
    GameObject* hubGo = GameObject::Create("Hub");
    auto* hub = hubGo->AddComponent<RaycastInteractor>();
    Step();
    end->StartFinishSequence();
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
    EXPECT_FALSE(hub->enabled()) << "no further presses reach the world";
    PlayerDeath::GlobalInvuln = false;  // a respawn's window ending meanwhile
    // One frame is enough to bring the flag back, so the sequence has to keep setting it and not
    // only set it at the start.
    Step();
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
    death->Die();
    EXPECT_FALSE(death->IsDying());
    // Three seconds reach past the 2.4 s at which the panel shows, so the protection must last
    // beyond the end of the sequence.
    Step(60 * 3);
    EXPECT_TRUE(PlayerDeath::GlobalInvuln) << "still safe behind the panel";
}

TEST_F(Victory, WithoutAPanelTheErrorIsLoggedAndTheScreenStaysBlack) {
    end->gameOverUI = nullptr;
    // The capture is opened before the sequence starts, because the error may be logged at any
    // point in the three seconds that follow.
    LogCapture log;
    end->StartFinishSequence();
    Step(60 * 3);
    EXPECT_TRUE(log.Contains("[GameEnd] GameOverUIController atanmadı!"));
    EXPECT_EQ(overlay->alpha, 1);
}

TEST_F(Victory, ALaterControllerGivesWayToTheFirst) {
    GameObject* second = GameObject::Create("GameEnd2");
    second->AddComponent<GameEndController>();
    // After this frame the whole second object is gone, not just its component, and Instance still
    // points to the first controller.
    Step();
    EXPECT_EQ(GameEndController::Instance.Get(), end);
    EXPECT_EQ(GameObject::Find("GameEnd2"), nullptr);
}

TEST_F(Victory, TheFaderFadesBackOutAndLetsInputThroughAgain) {
    (void)fader->StartTask(fader->FadeIn(0.5f));
    // 40 frames are about 0.67 s, enough to finish the 0.5 s fade before the next one starts on
    // the same overlay.
    Step(40);
    EXPECT_EQ(overlay->alpha, 1);
    (void)fader->StartTask(fader->FadeOut(0.5f));
    // 15 frames are 0.25 s, half of the fade out; the 30 frames after that run past its end.
    Step(15);
    EXPECT_NEAR(overlay->alpha, 0.5f, 0.05f);
    Step(30);
    EXPECT_EQ(overlay->alpha, 0);
    EXPECT_FALSE(overlay->blocksRaycasts);
}

}  // namespace
