/*
 * Plays the day counter through deaths, respawns and the end of a run. A death takes a day at once
 * and then starts a timed flow: fade to black, wait, respawn, day popup, fade back, controls
 * returned; while it runs, further deaths are ignored. When no day is left, the flow closes the
 * scores and statistics, moves the player, shows the game-over panel and writes the records, and
 * the screen stays black. Build makes the scene the counter works on, and the tests then step
 * frames and read the state at chosen moments.
 */
#include "run/Days/DayManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/L.h"
#include "foundation/Localization/LocalizationManager.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "run/GameOver/GameOverBridge.h"
#include "run/GameOver/GameOverUIController.h"
#include "run/GameOver/RoundScoreManager.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"
#include "support/EngineFixture.h"
#include "world/Generator/FuelCanPickup.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Days : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerDeath::GlobalInvuln = false;
        // Set before the localization manager is created, so that it starts in Turkish, the
        // language the expected texts are written in.
        Prefs::SetString("game.language", "tr");
        GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    }
    void TearDown() override {
        PlayerDeath::GlobalInvuln = false;
        // Some tests stop game time, which is global; without this the next test would start
        // frozen.
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    static CanvasGroup* Group(const char* name) {
        return GameObject::Create(name)->AddComponent<CanvasGroup>();
    }
    // The player (tagged "Player"), a respawn point (tagged "Respawn") and the day counter with
    // its counter, blackout, popup and game-over panel.
    void Build(int32_t maxDays = 5, int32_t startDay = 5) {
        GameObject* root = GameObject::Create("Player");
        root->SetTag("Player");
        root->transform().SetPosition({0, 1, 0});
        body = root->AddComponent<Rigidbody>();
        // There is no floor in this scene, so gravity would pull the player away from the
        // positions that are checked.
        body->SetUseGravity(false);
        root->AddComponent<CapsuleCollider>();
        controller = root->AddComponent<FPSCharacterController>();
        death = root->AddComponent<PlayerDeath>();
        animator = root->AddComponent<Animator>();
        GameObject* spawn = GameObject::Create("Respawn");
        spawn->SetTag("Respawn");
        spawn->transform().SetPosition({5, 1, 7});

        GameObject* go = GameObject::Create("DayManager");
        // The player and the respawn point exist before this object wakes, because the counter
        // looks the player up by its tag. It stays inactive until its fields are filled, since the
        // start day is clamped and the overlays are hidden when it starts.
        go->SetActive(false);
        days = go->AddComponent<DayManager>();
        days->maxDays = maxDays;
        days->currentDay = startDay;
        counter = Group("Counter");
        days->dayCounterGroup = counter;
        days->dayText = counter->gameObject().AddComponent<Text>();
        blackout = Group("Blackout");
        days->blackout = blackout;
        popup = Group("Popup");
        days->dayPopupGroup = popup;
        days->dayPopupText = popup->gameObject().AddComponent<Text>();
        panel = GameObject::Create("GameOverPanel");
        days->gameOverPanel = panel;
        go->SetActive(true);
        Step();
    }
    // Frames of 1/60 s for `seconds` of real time.
    void RunFor(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0)), kFrame); }
    // Frames until the death flow has ended (20 s of real time at most).
    void RunUntilIdle() {
        // The cap keeps a flow that hangs from hanging the test; the checks that follow then fail.
        for (int i = 0; i < 1200 && days->IsProcessing(); ++i)
            Step(1, kFrame);
    }
    Text* DayText() const { return days->dayText.Get(); }

    Rigidbody* body = nullptr;
    FPSCharacterController* controller = nullptr;
    PlayerDeath* death = nullptr;
    Animator* animator = nullptr;
    DayManager* days = nullptr;
    CanvasGroup* counter = nullptr;
    CanvasGroup* blackout = nullptr;
    CanvasGroup* popup = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(Days, TheStartDayIsClampedIntoOneToMaxDays) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& [start, expected] : cases) {
        SCOPED_TRACE(start);
        // The clamp happens at scene start, so each start day needs a scene of its own. The first
        // pass tears down what gtest had set up, and the scene of the last pass is left for gtest
        // to tear down.
        TearDown();
        SetUp();
        Build(5, start);
        EXPECT_EQ(days->currentDay, expected);
        EXPECT_EQ(DayText()->text, L::F("day.counter", expected));
    }
}

TEST_F(Days, SceneStartHidesTheOverlaysAndThePanel) {
    Build();
    EXPECT_EQ(DayText()->text, "Gün 5");
    EXPECT_EQ(blackout->alpha, 0.0f);
    EXPECT_FALSE(blackout->blocksRaycasts);
    EXPECT_EQ(popup->alpha, 0.0f);
    EXPECT_FALSE(popup->interactable);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(days->playerRoot.Get(), &body->gameObject()) << "found by its tag";
}

TEST_F(Days, ADeathWithDaysLeftFadesRespawnsShowsTheDayAndGivesTheControlsBack) {
    Build();
    int respawned = 0;
    // Declared after the counter it writes to, so it is destroyed first and no callback can reach
    // a variable that is gone.
    Subscription s = PlayerDeath::OnPlayerRespawned.Subscribe([&] { ++respawned; });
    // If one of the fades or waits ran on game time, the flow would stall here and the later
    // checks would fail.
    Time::SetTimeScale(0);  // every step below runs on real time
    death->Die();
    EXPECT_TRUE(days->IsProcessing());
    EXPECT_EQ(days->currentDay, 4);
    EXPECT_EQ(DayText()->text, "Gün 4");
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(blackout->blocksRaycasts) << "the black screen swallows touches";

    // Counted from the death, the checks fall at 0.5 s (fully black), 2.4 s (not yet respawned),
    // 2.6 s (respawned), 2.8 s (popup full), 3.9 s (popup gone), 4.2 s (fading back) and 4.5 s
    // (done). They sit on either side of each change, so altering a duration in the flow means
    // moving them.
    RunFor(0.5);
    EXPECT_EQ(blackout->alpha, 1.0f);
    RunFor(1.9);
    EXPECT_EQ(respawned, 0) << "still waiting on the black screen";
    RunFor(0.2);
    EXPECT_EQ(respawned, 1);
    EXPECT_NEAR(body->position().x, 5, 1e-4);
    EXPECT_NEAR(body->position().z, 7, 1e-4);
    EXPECT_EQ(counter->alpha, 0.0f) << "the counter hides while the popup shows";
    EXPECT_EQ(days->dayPopupText->text, "4. GÜN");
    RunFor(0.2);
    EXPECT_EQ(popup->alpha, 1.0f);
    EXPECT_EQ(blackout->alpha, 1.0f) << "the popup plays over the black screen";
    RunFor(1.1);
    EXPECT_EQ(popup->alpha, 0.0f);
    EXPECT_EQ(counter->alpha, 1.0f);
    EXPECT_FALSE(controller->enabled());
    RunFor(0.3);
    EXPECT_FALSE(blackout->blocksRaycasts) << "released at the start of the fade back";
    EXPECT_LT(blackout->alpha, 1.0f);
    RunFor(0.3);
    EXPECT_EQ(blackout->alpha, 0.0f);
    EXPECT_TRUE(controller->enabled()) << "about 4.25 s of real time after the death";
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(days->IsProcessing());
    EXPECT_FALSE(death->IsDying());
    EXPECT_TRUE(PlayerDeath::GlobalInvuln) << "the short window after a respawn";
    // The protection is still on when the controls come back and must be gone 1.1 s later, or the
    // player could not die again.
    RunFor(1.1);
    EXPECT_FALSE(PlayerDeath::GlobalInvuln);
}

TEST_F(Days, ADeathPutsWhatIsCarriedOnTheFloorWhereThePlayerFellBeforeTheRespawn) {
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 m high with its centre at -0.5, so its top lies at y = 0 and the can comes to
    // rest just above it, at 0.05.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Build();
    GameObject* player = GameObject::FindWithTag("Player");
    player->SetLayer(8);
    auto* carrier = player->AddComponent<PlayerGearCarrier>();
    // Leaves layer 8, the player's own, out of the ground search; otherwise the player's capsule
    // could be taken for the floor.
    carrier->groundMask = ~(1u << 8);
    GameObject* canGo = GameObject::Create("FuelCan");
    canGo->SetActive(false);
    canGo->AddComponent<Rigidbody>();
    canGo->AddComponent<BoxCollider>()->SetSize({0.3f, 0.4f, 0.2f});
    auto* can = canGo->AddComponent<FuelCanPickup>();
    canGo->SetActive(true);
    ASSERT_TRUE(carrier->TryPickupFuel(can));
    player->transform().SetPosition({2, 1, 3});
    // Both the transform and the body are moved, so the physics body does not carry the player
    // back to the old place on the next step.
    body->SetPosition({2, 1, 3});
    death->Die();
    EXPECT_FALSE(carrier->HasAnything()) << "dropped at once, before the fade";
    // Read before a single frame has passed, so the drop belongs to the death itself and cannot
    // come from the respawn.
    EXPECT_NEAR(glm::distance(canGo->transform().position(), Vec3(2, 0.05f, 3)), 0, 1e-3f);
    EXPECT_EQ(canGo->transform().parent(), nullptr);
    RunUntilIdle();
    EXPECT_NEAR(body->position().x, 5, 1e-4) << "the player respawned without it";
    EXPECT_NEAR(canGo->transform().position().x, 2, 0.05f);
}

TEST_F(Days, TwoDeathsInOneFrameCostOneDay) {
    Build();
    days->HandlePlayerDeath();
    // The first call starts the flow, and the two deaths after it find it running and cost
    // nothing: 5 becomes 4. The count is read again at the end to show that they were not merely
    // put off until the flow was over.
    days->HandlePlayerDeath();
    death->Die();
    EXPECT_EQ(days->currentDay, 4);
    RunUntilIdle();
    EXPECT_EQ(days->currentDay, 4);
}

TEST_F(Days, NoDelayRespawnsRightAfterTheFadeAndNoPopupFadesBackAtOnce) {
    Build();
    days->respawnDelay = 0;
    days->showPopupOnRespawn = false;
    days->HandlePlayerDeath();
    // The fade to black takes 0.5 s, so 33 frames just pass it and the player has moved. Another
    // 33 frames reach 1.1 s, enough for the fade back as well, since there is no wait and no popup
    // between the two.
    RunFor(0.55);
    EXPECT_NEAR(body->position().x, 5, 1e-4) << "moved right after the fade to black";
    EXPECT_EQ(popup->alpha, 0.0f);
    RunFor(0.55);
    EXPECT_FALSE(days->IsProcessing());
    EXPECT_EQ(blackout->alpha, 0.0f);
}

TEST_F(Days, TheFifthDeathEndsTheRunInOrderAndLaterDeathsAreIgnored) {
    auto* stats = GameObject::Create("Stats")->AddComponent<StatsManager>();
    auto* tracker = GameObject::Create("Records")->AddComponent<RunSessionTracker>();
    GameObject* uiRoot = GameObject::Create("GameOverUI");
    uiRoot->SetActive(false);
    auto* ui = uiRoot->AddComponent<GameOverUIController>();
    ui->totalText = uiRoot->AddComponent<Text>();
    auto* bridge = uiRoot->AddComponent<GameOverBridge>();
    bridge->ui = ui;
    uiRoot->SetActive(true);
    GameObject::Create("Round")->AddComponent<RoundScoreManager>();
    Build();
    days->showMaxInCounter = true;
    // Both the statistics and the records need a run in progress; the end of the run closes the
    // two separately.
    stats->BeginRun(DifficultyMode::Zor);
    tracker->BeginRun("Zor");

    // Vectors and not single flags, because their length also shows that the statistics closed
    // exactly once.
    std::vector<bool> panelOnAtStatsClose;
    std::vector<float> xAtStatsClose;
    Subscription s = stats->OnRunEnded.Subscribe([&](const LastRunSummary&) {
        panelOnAtStatsClose.push_back(panel->activeSelf());
        xAtStatsClose.push_back(body->position().x);
    });
    std::vector<int32_t> dayAfterEachDeath;
    for (int i = 0; i < 4; ++i) {
        days->HandlePlayerDeath();
        dayAfterEachDeath.push_back(days->currentDay);
        RunUntilIdle();
        // Moves the player back to x = 0 after each respawn at x = 5. On the last death the
        // position then tells whether the statistics closed before the teleport or after it.
        body->gameObject().transform().SetPosition({0, 1, 0});
        body->SetPosition({0, 1, 0});
    }
    EXPECT_EQ(dayAfterEachDeath, (std::vector<int32_t>{4, 3, 2, 1}));
    // Begun after four deaths, so it holds only the writes of the one that ends the run.
    PrefsJournal journal;
    days->HandlePlayerDeath();
    RunUntilIdle();
    EXPECT_EQ(days->currentDay, 0);
    EXPECT_TRUE(days->IsRunLost());
    EXPECT_EQ(DayText()->text, "Gün 0/5");

    // Round score (its panel line into the cumulative score), statistics, teleport, panel, records.
    std::vector<std::string> writes;
    // Flushes are left out, so the comparison is about the order of the values and not about how
    // often they are saved.
    for (const std::string& e : journal.Entries())
        if (e != "save") writes.push_back(e);
    EXPECT_EQ(writes,
              (std::vector<std::string>{"set CumulativeScore_V1", "set STATS_V1", "set CumulativeScore_V1",
                                        "set RUN_LAST_JSON", "set RUN_HISTORY_JSON", "set RUN_HIGHSCORE"}));
    EXPECT_EQ(panelOnAtStatsClose, std::vector<bool>{false});
    EXPECT_EQ(xAtStatsClose, std::vector<float>{0.0f}) << "the teleport comes after the statistics";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(body->position().x, 5, 1e-4);
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(blackout->alpha, 1.0f) << "the screen stays black";
    EXPECT_EQ(ui->totalText->text, "TOPLAM PUAN (RUN): " + std::to_string(stats->LastRun.scoreAwarded));

    // With the run lost, neither way of dying may start the flow again; a second pass would add a
    // history entry or a session.
    days->HandlePlayerDeath();
    death->Die();
    RunUntilIdle();
    EXPECT_EQ(RunSessionTracker::LoadHistory().entries.size(), 1u) << "the lost run is recorded once";
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Zor).sessions, 1);
}

TEST_F(Days, WithoutItsSceneReferencesTheCounterStillCountsDown) {
    auto* bare = GameObject::Create("DayManager")->AddComponent<DayManager>();
    Step();
    bare->HandlePlayerDeath();
    EXPECT_EQ(bare->currentDay, 4);
    for (int i = 0; i < 4; ++i) {
        // Waits for the flow to end before the next death, because a death during it would be
        // ignored and the count would stop short of 0. One death before the loop and four inside
        // it use up the five days.
        for (int f = 0; f < 600 && bare->IsProcessing(); ++f)
            Step();
        bare->HandlePlayerDeath();
    }
    for (int f = 0; f < 600 && bare->IsProcessing(); ++f)
        Step();
    EXPECT_EQ(bare->currentDay, 0);
    EXPECT_TRUE(bare->IsRunLost());
}

TEST_F(Days, TheSceneHasOneDayCounter) {
    Build();
    GameObject* other = GameObject::Create("Second");
    other->AddComponent<DayManager>();
    // The raw pointer says nothing once the object is destroyed, while this reference turns false.
    // The first counter stays the instance, and the later one removes its whole object.
    const Ref<GameObject> ref = other;
    Step();
    EXPECT_EQ(DayManager::Instance.Get(), days);
    EXPECT_FALSE(ref);
}

}  // namespace
