// The enemy's state machine on real Detour and Bullet: patrolling and waiting at route points,
// chasing and attacking with one accepted death per hit, losing the player and searching, a heard
// player pursued without flicker, hiding, respawning, the flashlight stun and repeatability.
#include "enemy/Enemy/EnemyAI.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/Hiding/PlayerHideController_Mobile.h"
#include "run/Days/DayManager.h"
#include "tests/enemy/EnemyRig.h"

namespace enemytest {
namespace {

using State = EnemyAI::State;
using engine::Vec3;
namespace math = engine::math;

// Distance in the floor plane. Height is dropped, so a gap between the enemy's pivot and a route
// point set at y 0 doesn't count: (0, 0, 0) to (3, 5, 4) gives 5.
float Planar(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Adds nothing to the rig. It names the suite, and the tests work straight on the rig's enemy,
// player, death, hide and stealth members.
class EnemyStateMachine : public EnemyRig {};

TEST_F(EnemyStateMachine, PatrolsTheRouteInOrderAndStandsAtEachPoint) {
    Use(navtest::LCorridor());
    MakePlayer({-40, 0, -40});  // far off the mesh, never sensed
    MakeEnemy({1, 0, 1});
    const Vec3 a(9, 0, 1), b(9, 0, 9);
    enemy->patrolPoints = {Waypoint(a), Waypoint(b)};
    engine::NavMeshAgent* agent = enemy->GetComponent<engine::NavMeshAgent>();

    // The result is read as the seconds until the condition held, so the check for more than zero
    // fails when the limit runs out first.
    const float toA = RunUntil([&] { return agent->remainingDistance() == 0.0f; }, 20);
    ASSERT_GT(toA, 0);
    EXPECT_LT(Planar(EnemyPos(), a), 0.05f);
    EXPECT_EQ(agent->speed(), 2.0f) << "patrol speed";
    // It stands 1.5 s, then heads for the next point.
    Run(1.4f);
    EXPECT_LT(Planar(EnemyPos(), a), 0.05f);
    // 1.4 s + 0.3 s = 1.7 s, which is 0.2 s past the 1.5 s stand, so a frame of rounding can't
    // decide the result. The destination is checked instead of the position because the enemy has
    // hardly moved by then.
    Run(0.3f);
    EXPECT_LT(Planar(agent->destination(), b), 1e-4f);
    ASSERT_GT(RunUntil([&] { return Planar(EnemyPos(), b) < 0.05f; }, 20), 0);
    // And round again to the first.
    ASSERT_GT(RunUntil([&] { return Planar(EnemyPos(), a) < 0.05f; }, 20), 0);
    EXPECT_EQ(enemy->state(), State::Patrol);
}

TEST_F(EnemyStateMachine, AShorterRouteIsTakenModuloItsLength) {
    OpenFloor();
    MakePlayer({-14, 0, -14});
    MakeEnemy({0, 0, 0}, 180);
    enemy->patrolPoints = {Waypoint({2, 0, 0}), Waypoint({4, 0, 0}), Waypoint({6, 0, 0})};
    Step();
    enemy->GoNextPatrol();
    enemy->GoNextPatrol();
    // The index names the next point to take, not the current one. The first step takes point 0
    // and the two calls take points 1 and 2, so it runs 1, 2 and back to 0.
    EXPECT_EQ(enemy->patrolIndex(), 0);
    enemy->patrolPoints = {Waypoint({0, 0, 3}), Waypoint({0, 0, 5})};
    enemy->GoNextPatrol();
    // The index left over from the three-point route is used on the new two-point one: 0 selects
    // (0, 0, 3).
    EXPECT_LT(Planar(enemy->GetComponent<engine::NavMeshAgent>()->destination(), Vec3(0, 0, 3)), 1e-4f);
}

TEST_F(EnemyStateMachine, ChasesASeenPlayerAndKillsWithOneAcceptedHit) {
    OpenFloor();
    MakePlayer({0, 0, 8});
    GameObject* days = GameObject::Create("Days");
    DayManager* dm = days->AddComponent<DayManager>();
    dm->respawnDelay = 100;  // stay in the death flow for the whole test
    MakeEnemy({0, 0, 0});
    Step();
    // One step is enough for the switch of state. The chase's speed and stopping distance are read
    // a step later.
    EXPECT_EQ(enemy->state(), State::Chase) << "chase in the frame the player comes into sight";
    Step();
    engine::NavMeshAgent* agent = enemy->GetComponent<engine::NavMeshAgent>();
    EXPECT_EQ(agent->speed(), 3.8f);
    EXPECT_EQ(agent->stoppingDistance(), 1.2f);
    // Closing from 8 m to the 1.8 m attack range at 3.8 m/s takes about 1.6 s, so 5 s leaves
    // plenty of room.
    ASSERT_GT(RunUntil([&] { return enemy->state() == State::Attack; }, 5), 0);
    EXPECT_LE(math::Distance(EnemyPos(), player->transform().position()), enemy->attackRange);
    EXPECT_TRUE(agent->isStopped());
    Step();
    EXPECT_TRUE(dm->IsProcessing()) << "the first swing lands in the attack's first tick";
    // One accepted hit takes one day. Reading the same number again 3 s later shows that no
    // further swing was counted.
    EXPECT_EQ(dm->currentDay, 4);
    // Later swings during the death flow count for nothing.
    Run(3);
    EXPECT_EQ(dm->currentDay, 4);
}

TEST_F(EnemyStateMachine, WithoutADayCounterTheHitKillsThroughPlayerDeathOnce) {
    OpenFloor();
    MakePlayer({0, 0, 1.5f});
    MakeEnemy({0, 0, 0});
    int deaths = 0;
    bool wasDying = false;
    for (int i = 0; i < 200; ++i) {
        Step();
        // Counts only the change from alive to dying, so a death that lasts many frames is one
        // death. 200 frames are about 3.3 s, long enough for several swings.
        if (death->IsDying() && !wasDying) ++deaths;
        wasDying = death->IsDying();
    }
    EXPECT_EQ(deaths, 1);
    // A kill raises this flag, and it must still be up at the end for later swings to do nothing.
    EXPECT_TRUE(PlayerDeath::GlobalInvuln);
}

TEST_F(EnemyStateMachine, AWallBetweenTheHandAndThePlayerStopsTheHit) {
    OpenFloor();
    MakePlayer({0, 0, 1.6f});
    MakeEnemy({0, 0, 0});
    Step();
    // The wall goes up after the first step and fills z 0.9 to 1.0, between the enemy at 0 and the
    // player at 1.6. The player is still inside the 1.8 m attack range, so only the wall can stop
    // the swing.
    Solid({-2, 0, 0.9f}, {2, 3, 1.0f}, -1, false);
    // Called directly, so the result doesn't depend on when the state machine would swing next.
    enemy->DoAttack();
    EXPECT_FALSE(death->IsDying());
    EXPECT_FALSE(PlayerDeath::GlobalInvuln);
}

TEST_F(EnemyStateMachine, AttackCadenceExitAndLock) {
    OpenFloor();
    MakePlayer({0, 0, 1.5f});
    PlayerDeath::GlobalInvuln = true;  // swings without kills, to watch the cadence
    MakeEnemy({0, 0, 0});
    Step(3);
    ASSERT_EQ(enemy->state(), State::Attack);
    // Within 2.25 m horizontally and unseen during the 0.4 s lock: it stays.
    PlacePlayer({0, 0, 2.2f});
    hide->hidden = false;
    stealth->active = true;
    Step();
    EXPECT_EQ(enemy->state(), State::Attack);
    // Together with the steps already taken this passes the 0.4 s lock. At 2.2 m the player is
    // still inside the 2.25 m exit distance, so it is being unseen that ends the attack.
    Run(0.5f);
    EXPECT_EQ(enemy->state(), State::Chase) << "after the lock, an unseen player ends the attack";
    stealth->active = false;
    ASSERT_GT(RunUntil([&] { return enemy->state() == State::Attack; }, 3), 0);
    // A step back beyond 1.8 + 0.45 m: chase at once, lock or not.
    PlacePlayer(EnemyPos() + Vec3(0, 0, 2.3f));
    // The attack was entered in the frame before, so its lock is still running. Leaving after a
    // single step shows that distance overrides the lock: 2.3 m is more than 2.25 m.
    Step();
    EXPECT_EQ(enemy->state(), State::Chase);
}

TEST_F(EnemyStateMachine, LosesAnUnseenUnheardPlayerSearchesThenBacksOffAndPatrols) {
    OpenFloor();
    MakePlayer({0, 0, 9});
    MakeEnemy({0, 0, 0});
    enemy->patrolPoints = {Waypoint({-10, 0, -10})};
    Step();
    ASSERT_EQ(enemy->state(), State::Chase);
    // Taken before the player is moved away, because the back-off is measured from the place where
    // the enemy last saw the player.
    const Vec3 seenAt = player->transform().position();
    // Gone: out of sight and far beyond hearing.
    PlacePlayer({14, 0, -14});
    const float lost = RunUntil([&] { return enemy->state() != State::Chase; }, 10);
    EXPECT_NEAR(lost, 3.0f, 0.05f);
    EXPECT_EQ(enemy->state(), State::Search);
    const float ended = RunUntil([&] { return enemy->state() != State::Search; }, 10);
    ASSERT_GT(ended, 0);
    // The search may last up to 4 s; the extra 0.05 s allows for three frames.
    EXPECT_LE(ended, 4.05f);
    EXPECT_EQ(enemy->state(), State::Patrol);
    EXPECT_FALSE(enemy->hasLastKnown());
    // The back-off: 3 m on from where the player was, on the side the enemy came from.
    const Vec3 dest = enemy->GetComponent<engine::NavMeshAgent>()->destination();
    // Read in the frame the search ends, while the back-off point is still the target. With the
    // player last seen at z 9 and the enemy coming straight from z 0, it lies near z 6. The route
    // point at (-10, 0, -10) would be about 21 m away and fail.
    EXPECT_NEAR(Planar(dest, seenAt), 3.0f, 0.05f);
    EXPECT_LT(dest.z, seenAt.z);
}

TEST_F(EnemyStateMachine, AHeardUnseenPlayerIsPursuedWithoutFlickerAndTheSearchStillEnds) {
    OpenFloor();
    MakePlayer({0, 0, -5});  // behind the enemy, in earshot
    MakeEnemy({0, 0, 0});
    enemy->patrolPoints = {Waypoint({10, 0, 10})};
    // The player keeps 5 m behind the enemy, always out of its view, for 8 s.
    std::vector<State> states;
    for (int i = 0; i < 480; ++i) {
        Step();
        const Vec3 e = EnemyPos();
        const Vec3 back = -enemy->transform().forward();
        // Placed again after every step, from the enemy's new facing, so that turning round never
        // brings the player into view. The y parts are zeroed to keep the player on the floor.
        PlacePlayer(Vec3(e.x, 0, e.z) + Vec3(back.x, 0, back.z) * 5.0f);
        states.push_back(enemy->state());
    }
    int changes = 0;
    for (size_t i = 1; i < states.size(); ++i)
        changes += states[i] != states[i - 1];
    EXPECT_EQ(states.back(), State::Chase);
    // One change is allowed because the first recorded frame may still be a patrol; there is none
    // if it is already a chase. A second change would mean that the chase was dropped.
    EXPECT_LE(changes, 1) << "one switch into the chase, none back and forth";
    // Out of earshot: lost after 3 s, and the search ends within 4 s by its own rules.
    PlacePlayer({-14, 0, -14});
    const float lost = RunUntil([&] { return enemy->state() != State::Chase; }, 10);
    EXPECT_NEAR(lost, 3.0f, 0.05f);
    EXPECT_GT(RunUntil([&] { return enemy->state() == State::Patrol; }, 4.1f), 0);
}

TEST_F(EnemyStateMachine, APlayerWhoHidesIsSearchedForAndNotHeardForFiveSeconds) {
    OpenFloor();
    MakePlayer({0, 0, 6});
    MakeEnemy({0, 0, 0});
    Step();
    ASSERT_EQ(enemy->state(), State::Chase);
    const Vec3 spot = player->transform().position();
    hide->Set(true);
    // Checked without a step in between, so the enemy must react inside the call to Set itself.
    EXPECT_EQ(enemy->state(), State::Search) << "in the same frame";
    EXPECT_EQ(enemy->lastKnownPos(), spot);
    EXPECT_FALSE(enemy->CanSeePlayer());
    // Even with hearing while hidden switched on, nothing is heard during the cooldown.
    enemy->ignoreHearingWhileHidden = false;
    EXPECT_FALSE(enemy->CanHearPlayer());
    Run(5.1f);
    // 5.1 s is just past the 5 s cooldown. The search has moved the enemy by an amount this test
    // doesn't fix, so not hearing is accepted only beyond 8 * 0.6 = 4.8 m from the hiding spot.
    EXPECT_TRUE(enemy->CanHearPlayer() || math::Distance(EnemyPos(), spot) > 8 * 0.6f);
    hide->hidden = false;
}

TEST_F(EnemyStateMachine, TheHideControllersSignalSendsItSearching) {
    OpenFloor();
    MakePlayer({0, 0, 6});
    MakeEnemy({0, 0, 0});
    Step();
    ASSERT_EQ(enemy->state(), State::Chase);
    PlayerHideController_Mobile::OnPlayerHidden.Raise();
    EXPECT_EQ(enemy->state(), State::Search);
    // The hide state is never set in this test, so hearing is switched off by the signal alone.
    EXPECT_FALSE(enemy->CanHearPlayer()) << "hearing off after the player hid";
}

TEST_F(EnemyStateMachine, AfterARespawnItForgetsIsBlindAndResumesItsRoute) {
    OpenFloor();
    MakePlayer({0, 0, 6});
    MakeEnemy({0, 0, 0});
    const Vec3 wp(-8, 0, -8);
    enemy->patrolPoints = {Waypoint(wp), Waypoint({8, 0, -8})};
    Step(30);
    ASSERT_EQ(enemy->state(), State::Chase);
    PlayerDeath::RaiseRespawned();
    EXPECT_EQ(enemy->state(), State::Patrol);
    EXPECT_FALSE(enemy->hasLastKnown());
    EXPECT_FALSE(enemy->HoldsChaseLoop());
    EXPECT_FALSE(enemy->CanSeePlayer()) << "blind right after the respawn";
    // Move the player away so the patrol is undisturbed; the route goes on after one wait.
    PlacePlayer({14, 0, 14});
    Run(0.8f);
    // Either point counts, since the route may resume at either one. The first is under 13 m away,
    // about 6.5 s at the patrol speed of 2 m/s.
    const float reached = RunUntil(
        [&] { return Planar(EnemyPos(), wp) < 0.05f || Planar(EnemyPos(), Vec3(8, 0, -8)) < 0.05f; }, 15);
    EXPECT_GT(reached, 0) << "the patrol does not freeze with no path after the reset";
}

TEST_F(EnemyStateMachine, TheFlashlightBuildsAStunThatDecaysAndEnds) {
    OpenFloor();
    MakePlayer({0, 0, 9});
    auto* light = player->AddComponent<EnemyTestLight>();
    light->on = false;
    MakeEnemy({0, 0, 0}, 180);  // facing away: it does not see the player
    enemy->flashlight = light;
    // With the player 9 m away and the radius cut to 1 m, the enemy hears nothing and doesn't turn
    // to chase during the measurement.
    enemy->hearingRadius = 1;
    Step();
    // Aims the camera 1.6 m above the enemy's position, at its upper body instead of its feet.
    camera->SetRotation(engine::math::LookRotation(EnemyPos() + Vec3(0, 1.6f, 0) - camera->position()));
    light->on = true;
    Run(1.0f);
    EXPECT_NEAR(enemy->stunMeter(), 1.2f, 0.03f);
    light->on = false;
    Run(0.5f);
    EXPECT_NEAR(enemy->stunMeter(), 0.7f, 0.03f) << "one unit per second in the dark";
    light->on = true;
    const float stunned = RunUntil([&] { return enemy->state() == State::Stunned; }, 3);
    // The stun starts at 2.0 units. The meter stands at 0.7 and gains 1.2 per second, so the
    // missing 1.3 takes about 1.08 s.
    EXPECT_NEAR(stunned, (2.0f - 0.7f) / 1.2f, 0.05f);
    // The meter is emptied as the stun begins, so the next stun has to be built up from zero.
    EXPECT_EQ(enemy->stunMeter(), 0.0f);
    EXPECT_TRUE(enemy->GetComponent<engine::NavMeshAgent>()->isStopped());
    light->on = false;
    const float over = RunUntil([&] { return enemy->state() != State::Stunned; }, 4);
    EXPECT_NEAR(over, 2.4f, 0.05f);
    EXPECT_EQ(enemy->state(), State::Patrol) << "nobody seen or heard when it comes to";
}

TEST_F(EnemyStateMachine, ANoiseDuringAStunIsWalkedToAndTheStunStillEnds) {
    OpenFloor();
    MakePlayer({14, 0, 14});
    MakeEnemy({0, 0, 0}, 180);
    Step();
    enemy->Stun();
    ASSERT_EQ(enemy->state(), State::Stunned);
    NoiseSystem::Emit({0, 0, -5}, 1);
    EXPECT_EQ(enemy->state(), State::Stunned);
    Run(1);
    EXPECT_LT(EnemyPos().z, -0.5f) << "walks toward the noise while stunned";
    // One second of the 2.4 s stun has gone, so about 1.4 s remain and 2 s is enough.
    EXPECT_GT(RunUntil([&] { return enemy->state() != State::Stunned; }, 2), 0);
}

TEST_F(EnemyStateMachine, TenThousandStepsRunTwiceGiveTheSamePositions) {
    auto runOnce = [this]() {
        std::vector<Vec3> trace;
        OpenFloor();
        MakePlayer({0, 0, 12});
        MakeEnemy({0, 0, -10});
        enemy->patrolPoints = {Waypoint({-8, 0, -8}), Waypoint({8, 0, -6}), Waypoint({0, 0, 6})};
        for (int i = 0; i < 10000; ++i) {
            Step();
            // The player's place depends only on the step number, so both runs get the same input.
            // z falls from 12 to -11.6 and jumps back to 12 every 3000 steps.
            if (i % 50 == 0) PlacePlayer({std::sin(i * 0.001f) * 10, 0, 12 - (i % 3000) * 0.008f});
            if (i % 100 == 0) trace.push_back(EnemyPos());
        }
        return trace;
    };
    const std::vector<Vec3> first = runOnce();
    // The old engine is destroyed first. Assigning the new one directly would construct it while
    // the old one was still alive.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(options_);
    // The rig holds the level geometry outside the engine, so it is cleared by hand or the second
    // run would start with the first run's floor.
    geometry = {};
    const std::vector<Vec3> second = runOnce();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

}  // namespace
}  // namespace enemytest
