/*
 * Checks the course of a death: Die marks the player as dying and raises the shared GlobalInvuln
 * flag, then ResetProcessing ends the dying state but normally keeps the flag up for a window of
 * real time. Die is refused while either is set. The flag is static and outlives a single player,
 * so the fixture lowers it before and after each test.
 */
#include "player/Player/PlayerDeath.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Death : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerDeath::GlobalInvuln = false;
        GameObject* go = GameObject::Create("Player");
        go->transform().SetPosition({1, 2, 3});
        death = go->AddComponent<PlayerDeath>();
    }
    void TearDown() override {
        PlayerDeath::GlobalInvuln = false;
        EngineTest::TearDown();
    }
    // Frames of 1/60 s for `seconds` of real time.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    PlayerDeath* death = nullptr;
};

TEST_F(Death, DieMarksTheDeathRaisesTheFlagAndLogsWhereItHappened) {
    LogCapture log;
    death->Die();
    EXPECT_TRUE(death->IsDying());
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
    EXPECT_TRUE(log.Contains("[PD] Die() @ (1.00, 2.00, 3.00)  tmNull=True"));
}

TEST_F(Death, ASecondHitWhileDyingOrInvulnerableDoesNothing) {
    LogCapture log;
    death->Die();
    death->Die();
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << "two hits in one frame count once";

    // The dying mark is cleared here while GlobalInvuln stays up, so it is the flag alone that
    // refuses the next call.
    death->ResetProcessing();
    death->Die();
    EXPECT_FALSE(death->IsDying()) << "the window after a respawn refuses the hit";
}

TEST_F(Death, TheWindowAfterARespawnRunsOnRealTimeEvenWhileGameTimeStands) {
    death->Die();
    Time::SetTimeScale(0);
    death->ResetProcessing();
    EXPECT_FALSE(death->IsDying());
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
    // The default window is 1 s: 57 frames (0.95 s) fall short of it, and 6 more (1.05 s) pass it.
    Run(0.95);
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
    Run(0.1);
    EXPECT_FALSE(PlayerDeath::GlobalInvuln);
    Time::SetTimeScale(1);
    death->Die();
    EXPECT_TRUE(death->IsDying());
}

TEST_F(Death, ResettingAgainRestartsTheWindowFromTheSecondCall) {
    death->ResetProcessing();
    Run(0.6);
    death->ResetProcessing();
    Run(0.6);
    EXPECT_TRUE(PlayerDeath::GlobalInvuln) << "1.2 s after the first reset, 0.6 s after the second";
    // Brings the time since the second reset to 1.05 s, just past the window.
    Run(0.45);
    EXPECT_FALSE(PlayerDeath::GlobalInvuln);
}

TEST_F(Death, AZeroWindowClearsTheFlagAtOnce) {
    death->invulnAfterRespawn = 0;
    death->Die();
    death->ResetProcessing();
    EXPECT_FALSE(PlayerDeath::GlobalInvuln);
}

TEST_F(Death, RaiseRespawnedReachesEverySubscriberAndIsHarmlessWithNone) {
    PlayerDeath::RaiseRespawned();
    int heard = 0;
    Subscription a = PlayerDeath::OnPlayerRespawned.Subscribe([&] { ++heard; });
    Subscription b = PlayerDeath::OnPlayerRespawned.Subscribe([&] { ++heard; });
    PlayerDeath::RaiseRespawned();
    EXPECT_EQ(heard, 2);
}

TEST_F(Death, AResetOnAnInactivePlayerLeavesItHittable) {
    death->Die();
    death->gameObject().SetActive(false);
    // No window opens here, and the flag drops within the call. Left up, it would go on refusing
    // hits.
    death->ResetProcessing();
    EXPECT_FALSE(PlayerDeath::GlobalInvuln);
}

}  // namespace
