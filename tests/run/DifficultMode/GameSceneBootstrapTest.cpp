/*
 * Starts a game scene by hand and checks what GameSceneBootstrap does in its first frame: it opens
 * the run in the statistics and the records, stamps the daily gate for gated modes, and hands
 * control, cursor and game time to the player. A test first makes the persistent services, then
 * picks a mode, then starts the scene, because the bootstrap reads the mode during that frame. The
 * device clock is pinned, so gate stamps can be compared exactly.
 */
#include "run/DifficultMode/GameSceneBootstrap.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "meta/NetworkClock/TimeSync.h"
#include "meta/NetworkClock/UtcClock.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/GhostModePlayer.h"
#include "player/Player/PlayerDeath.h"
#include "run/DailyGate/DailyModeGate.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// FromDateTime returns an optional, and this fixed date is valid, so it can be dereferenced
// directly. The result is in clock ticks, not seconds.
const int64_t kNow = *UtcClock::FromDateTime(2025, 6, 1, 12, 0, 0);

class Bootstrap : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Assets::ClearCache();
        TimeSync::ResetClock();
        // Pinning makes the time read by the bootstrap equal kNow to the tick, which the string
        // comparisons of the gate stamps rely on.
        UtcClock::PinDeviceNow(kNow);
        PlayerDeath::GlobalInvuln = false;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The clock, cursor, time scale and invulnerability flag are global state that outlives
        // the test's objects, so each is put back by hand or it would leak into the next test.
        UtcClock::PinDeviceNow(std::nullopt);
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
        Time::SetTimeScale(1);
        PlayerDeath::GlobalInvuln = false;
    }
    // The menu's persistent services: the manager with the shipped profiles, the statistics and
    // the run records.
    void MakeServices() {
        manager = GameObject::Create("DifficultyManager")->AddComponent<DifficultyManager>();
        // Each pair joins the address of a slot with its asset name, so the load is written once
        // and assigned through the pointer.
        for (const auto& [slot, name] :
             {std::pair{&manager->vurloProfile, "Vurlo"}, std::pair{&manager->hayaletProfile, "Hayalet"},
              std::pair{&manager->kolayProfile, "Kolay"}, std::pair{&manager->normalProfile, "Normal"},
              std::pair{&manager->zorProfile, "Zor"}, std::pair{&manager->tehlikeliProfile, "Tehlikeli"}})
            *slot = AssetRef<DifficultyProfile>::Load(std::string("Data/Difficulty/") + name);
        stats = GameObject::Create("Stats")->AddComponent<StatsManager>();
        tracker = GameObject::Create("Records")->AddComponent<RunSessionTracker>();
    }
    // The game scene's player (controller disabled, as the menu leaves it) and the bootstrap.
    void StartGameScene() {
        GameObject* player = GameObject::Create("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        controller = player->AddComponent<FPSCharacterController>();
        controller->SetEnabled(false);
        ghost = player->AddComponent<GhostModePlayer>();
        death = player->AddComponent<PlayerDeath>();
        // The player is complete before the bootstrap is created, and the single Step then runs
        // the Start of both in one frame.
        GameObject::Create("Bootstrap")->AddComponent<GameSceneBootstrap>();
        Step();
    }

    // The three services outlive a scene load, so their pointers stay usable after a restart. The
    // three player pointers below do not, and StartGameScene sets them again.
    DifficultyManager* manager = nullptr;
    StatsManager* stats = nullptr;
    RunSessionTracker* tracker = nullptr;
    FPSCharacterController* controller = nullptr;
    GhostModePlayer* ghost = nullptr;
    PlayerDeath* death = nullptr;
};

TEST_F(Bootstrap, AZorRunIsOpenedEverywhereAndLeavesTheGateAlone) {
    MakeServices();
    manager->SetDifficulty(DifficultyMode::Zor);
    // Begins from a stopped clock, as after a pause, so that the time scale of 1 checked below has
    // to come from the bootstrap.
    Time::SetTimeScale(0);
    LogCapture log;
    // The journal opens after SetDifficulty and so records the writes of the scene start, where no
    // gate key may appear for Zor.
    PrefsJournal journal;
    StartGameScene();
    EXPECT_TRUE(log.Contains("[DIFFICULTY] GameScene başladı. Aktif mod: Zor"));
    for (const std::string& e : journal.Entries())
        EXPECT_EQ(e.find("DMGATE"), std::string::npos) << e;
    EXPECT_TRUE(stats->IsInRun());
    EXPECT_EQ(stats->CurrentMode(), DifficultyMode::Zor);
    EXPECT_TRUE(tracker->IsStarted());
    EXPECT_EQ(tracker->Difficulty(), "Zor");
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Time::timeScale(), 1.0f) << "game time runs again";
    EXPECT_TRUE(ghost->changedLayers.empty());
}

TEST_F(Bootstrap, AHayaletRunStampsTheGateNowAndTheGhostWalksThroughDoors) {
    MakeServices();
    manager->SetDifficulty(DifficultyMode::Hayalet);
    StartGameScene();
    EXPECT_EQ(Prefs::GetString("DMGATE_LAST_Hayalet"), std::to_string(kNow));
    // The stamp equals the pinned present, so the mode must already be used up for the day when
    // the run opens, not when it ends.
    EXPECT_FALSE(DailyModeGate::IsAvailable(DifficultyMode::Hayalet));
    EXPECT_TRUE(
        Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Door")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Player"),
                                                  LayerMask::NameToLayer("Environment")));
}

TEST_F(Bootstrap, ARestartOpensANewRunAndStampsAGatedModeAgain) {
    MakeServices();
    manager->SetDifficulty(DifficultyMode::Vurlo);
    StartGameScene();
    // One hour later on the same day: the gate is already used, yet the restart has to overwrite
    // the stamp with the later time.
    UtcClock::PinDeviceNow(kNow + 3600 * UtcClock::kTicksPerSecond);
    ASSERT_TRUE(SceneManager::LoadSceneFromJson({{"objects", nlohmann::json::array()}}, "GameScene"));
    StartGameScene();
    EXPECT_EQ(Prefs::GetString("DMGATE_LAST_Vurlo"), std::to_string(kNow + 3600 * UtcClock::kTicksPerSecond));
    // Two runs were begun but one is counted, because a session is added when a run closes and the
    // second is still open.
    EXPECT_EQ(stats->GetModeStats(DifficultyMode::Vurlo).sessions, 1) << "the first run closed as a loss";
    EXPECT_TRUE(stats->IsInRun());
}

// A lost run never resets the player's death state; the next run's start must, or the enemy could
// never land a hit.
TEST_F(Bootstrap, ANewRunStartsWithThePlayerHittable) {
    MakeServices();
    // Leaves the flag as a previous run would, since it is static and no scene load clears it.
    PlayerDeath::GlobalInvuln = true;
    StartGameScene();
    EXPECT_FALSE(PlayerDeath::GlobalInvuln);
    // Die has to take effect, which shows the player can really be killed and not merely that the
    // flag reads false.
    death->Die();
    EXPECT_TRUE(death->IsDying());
}

// The statistics need a mode to open a run and so stay closed, while the record and the player's
// controls do not depend on the manager.
TEST_F(Bootstrap, WithoutAManagerNothingIsOpenedButTheRecordStillBegins) {
    stats = GameObject::Create("Stats")->AddComponent<StatsManager>();
    tracker = GameObject::Create("Records")->AddComponent<RunSessionTracker>();
    StartGameScene();
    EXPECT_FALSE(stats->IsInRun());
    EXPECT_TRUE(tracker->IsStarted());
    EXPECT_EQ(tracker->Difficulty(), "");
    EXPECT_TRUE(controller->enabled());
}

}  // namespace
