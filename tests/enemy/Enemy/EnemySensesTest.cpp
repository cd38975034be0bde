// What the enemy sees and hears: the sight cone and its ray, hiding, invisibility, ghost mode and
// the blindness after a respawn; proximity hearing standing, crouched, hidden and with lowered
// noise; and the reach of a noise on the noise bus. Real Bullet rays and a real Detour mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "meta/Invisibility/InvisibilityAbility.h"
#include "player/Player/FPSCharacterController.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "support/CaseName.h"
#include "tests/enemy/EnemyRig.h"

namespace enemytest {
namespace {

using engine::Vec3;

// Wall and Glass differ only in layer: the wall goes on "Environment", the one layer in the rig's
// obstacleMask, the glass on layer 0, outside that mask. Both are expected to block sight.
enum class Blocker { None, Wall, Glass };

// The rows fill this by position, so a member added anywhere but at the end shifts the values of
// each row.
struct SightCase {
    std::string name;
    Vec3 player;  // the enemy stands at the origin facing +z
    Blocker blocker = Blocker::None;
    bool hidden = false, invisible = false, ghost = false, justRespawned = false;
    bool seen;
};

// Measures the bearing from +z towards +x, so 0 degrees is straight ahead of an enemy with yaw 0.
// AtAngle(65, 6) gives about (5.44, 0, 2.54).
Vec3 AtAngle(float degrees, float distance) {
    const float r = degrees * engine::math::kDeg2Rad;
    return {distance * std::sin(r), 0, distance * std::cos(r)};
}

class EnemySight : public EnemyRig, public ::testing::WithParamInterface<SightCase> {};

// Builds the scene, runs one frame, puts the enemy back in its pose and only then sets the flags
// and asks CanSeePlayer() directly. With no frame between the flags and the question, the answer
// must come from the state at that moment.
TEST_P(EnemySight, SeesExactlyWhenTheConeTheRayAndTheRulesAllow) {
    const SightCase& c = GetParam();
    OpenFloor();
    MakePlayer(c.player);
    MakeEnemy({0, 0, 0});
    // Both boxes span x -3 to 3 at z = 4, between the enemy at 0 and the player at z = 8. They are
    // not baked: OpenFloor() has already built the mesh, and these only have to stop a ray.
    if (c.blocker == Blocker::Wall) Solid({-3, 0, 4}, {3, 3, 4.2f}, -1, false);
    if (c.blocker == Blocker::Glass) Solid({-3, 0, 4}, {3, 3, 4.05f}, 0, false);
    // The profile and the mode are in place before the first Step(), so the enemy's first frame
    // already runs under ghost rules.
    if (c.ghost) {
        auto* dm = GameObject::Create("Difficulty")->AddComponent<DifficultyManager>();
        auto profile = std::make_shared<DifficultyProfile>();
        profile->enemyCannotDetectPlayer = true;
        dm->hayaletProfile = engine::AssetRef<DifficultyProfile>(profile);
        dm->CurrentMode = DifficultyMode::Hayalet;
    }
    Step();
    // The frame may have moved or turned the enemy. The table's margins are small (5 degrees, half
    // a metre to a metre), so the exact pose is restored before asking.
    enemy->transform().SetPosition({0, 0, 0});
    enemy->transform().SetEulerAngles({0, 0, 0});
    // Written to the field and not through Set(), so no hidden signal is raised and the enemy has
    // to read the state itself.
    hide->hidden = c.hidden;
    stealth->active = c.invisible;
    // Raised last, with no game time before the check, so the blindness cannot have run out yet.
    if (c.justRespawned) PlayerDeath::RaiseRespawned();
    EXPECT_EQ(enemy->CanSeePlayer(), c.seen);
}

// The range limit lies between 11 and 12.5 m, in line with the default view distance of 12. The
// angle limit lies between 65 and 75 degrees to one side, so the default 70 counts from the
// forward axis and is not the full width of the cone. The rule rows put the player 5 m straight
// ahead, where only the rule can hide them.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemySight,
    ::testing::Values(
        SightCase{"ElevenMetresAheadInTheOpen", {0, 0, 11}, Blocker::None, false, false, false, false, true},
        SightCase{
            "TwelveAndAHalfMetresAhead", {0, 0, 12.5f}, Blocker::None, false, false, false, false, false},
        SightCase{"SixtyFiveDegreesOff", AtAngle(65, 6), Blocker::None, false, false, false, false, true},
        SightCase{"SeventyFiveDegreesOff", AtAngle(75, 6), Blocker::None, false, false, false, false, false},
        SightCase{"RightBehind", {0, 0, -3}, Blocker::None, false, false, false, false, false},
        SightCase{"BehindAWall", {0, 0, 8}, Blocker::Wall, false, false, false, false, false},
        SightCase{"BehindGlassOnAnotherLayer", {0, 0, 8}, Blocker::Glass, false, false, false, false, false},
        SightCase{"HiddenInPlainView", {0, 0, 5}, Blocker::None, true, false, false, false, false},
        SightCase{"Invisible", {0, 0, 5}, Blocker::None, false, true, false, false, false},
        SightCase{"GhostMode", {0, 0, 5}, Blocker::None, false, false, true, false, false},
        SightCase{"JustRespawned", {0, 0, 5}, Blocker::None, false, false, false, true, false}),
    testsupport::CaseName());

// The player stands behind the enemy, outside the sight cone, so a row tests hearing alone.
struct HearCase {
    std::string name;
    float distance;  // behind the enemy
    bool crouching = false, hidden = false, ghost = false;
    float noiseMultiplier = 1;  // below 1: the stealth ability lowers the player's noise
    bool heard;
};

class EnemyHearing : public EnemyRig, public ::testing::WithParamInterface<HearCase> {};

TEST_P(EnemyHearing, HearsWithinTheRadiusForThePlayersPosture) {
    const HearCase& c = GetParam();
    OpenFloor();
    MakePlayer({0, 0, -c.distance});
    // The rig's player has no character controller, so one is added here and handed to the enemy
    // directly.
    auto* controller = player->AddComponent<FPSCharacterController>();
    MakeEnemy({0, 0, 0});
    enemy->playerController = controller;
    if (c.ghost) {
        auto* dm = GameObject::Create("Difficulty")->AddComponent<DifficultyManager>();
        auto profile = std::make_shared<DifficultyProfile>();
        profile->enemyCannotDetectPlayer = true;
        dm->hayaletProfile = engine::AssetRef<DifficultyProfile>(profile);
        dm->CurrentMode = DifficultyMode::Hayalet;
    }
    Step();
    enemy->transform().SetPosition({0, 0, 0});
    // The player is placed again as well, since the controller has had a frame to act and some
    // rows sit only 0.1 m from the limit.
    PlacePlayer({0, 0, -c.distance});
    controller->isCrouching = c.crouching;
    hide->hidden = c.hidden;
    // A multiplier of 1 also reports no reduction, so the ordinary rows run as if the ability were
    // idle.
    stealth->reduced = c.noiseMultiplier < 1;
    stealth->multiplier = c.noiseMultiplier;
    EXPECT_EQ(enemy->CanHearPlayer(), c.heard);
}

// Standing, the limit is 8 m, bracketed by 7.9 and 8.1. A multiplier of 0.25 shrinks it to 8 *
// 0.25 = 2 m, bracketed by 1.9 and 2.1; crouching puts it between 2.7 and 3 m. The hidden and
// ghost rows stand at 1 m, inside each of these radii, so distance cannot explain their silence.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyHearing,
    ::testing::Values(HearCase{"StandingAtSevenNine", 7.9f, false, false, false, 1, true},
                      HearCase{"StandingAtEightOne", 8.1f, false, false, false, 1, false},
                      HearCase{"CrouchingAtThree", 3.0f, true, false, false, 1, false},
                      HearCase{"CrouchingAtTwoSeven", 2.7f, true, false, false, 1, true},
                      HearCase{"QuietAtOneNine", 1.9f, false, false, false, 0.25f, true},
                      HearCase{"QuietAtTwoOne", 2.1f, false, false, false, 0.25f, false},
                      HearCase{"HiddenAtOne", 1.0f, false, true, false, 1, false},
                      HearCase{"GhostAtOne", 1.0f, false, false, true, 1, false}),
    testsupport::CaseName());

struct NoiseCase {
    std::string name;
    float distance;
    float loudness;
    bool reacts;
};

class EnemyNoise : public EnemyRig, public ::testing::WithParamInterface<NoiseCase> {};

// The state is read straight after Emit() with no frame between, so the enemy has to react inside
// the call.
TEST_P(EnemyNoise, GoesToLookWithinLoudnessTimesTheHearingRadius) {
    const NoiseCase& c = GetParam();
    OpenFloor();
    // The player is about 27.8 m from the enemy, far beyond its 12 m sight, so only the noise can
    // change its state.
    MakePlayer({14, 0, -14});
    MakeEnemy({-10, 0, 0}, 180);
    Step();
    // The noise lies along +x from the enemy. The farthest row, 23 m, lands at x = 13, still on
    // the floor that ends at 15.
    const Vec3 at(-10 + c.distance, 0, 0);
    NoiseSystem::Emit(at, c.loudness);
    if (!c.reacts) {
        EXPECT_EQ(enemy->state(), EnemyAI::State::Patrol);
        EXPECT_FALSE(enemy->hasLastKnown());
        return;
    }
    EXPECT_EQ(enemy->state(), EnemyAI::State::Search);
    EXPECT_EQ(enemy->lastKnownPos(), at);
    const Vec3 dest = enemy->GetComponent<engine::NavMeshAgent>()->destination();
    // Only x and z are compared, because the height of the mesh may differ from that of the noise.
    EXPECT_LT(std::hypot(dest.x - at.x, dest.z - at.z), 1e-3f);
    const float before = engine::math::Distance(EnemyPos(), at);
    Run(1);
    // In one second the enemy must come 1.5 m closer. For the nearest row that would ask for about
    // 0 m, so being within 0.3 m is enough there.
    EXPECT_LT(engine::math::Distance(EnemyPos(), at), std::max(0.3f, before - 1.5f)) << "walks to the noise";
}

// With a hearing radius of 8, loudness 1 reaches 8 m and loudness 3 reaches 24 m. Loudness 0 still
// carries somewhere between 1.5 and 1.7 m, far more than the bus's minimum of 0.01 would give
// (0.08 m), so the enemy's reach has a lower bound of its own.
INSTANTIATE_TEST_SUITE_P(Table, EnemyNoise,
                         ::testing::Values(NoiseCase{"SevenMetresLoudnessOne", 7, 1, true},
                                           NoiseCase{"NineMetresLoudnessOne", 9, 1, false},
                                           NoiseCase{"TwentyThreeMetresLoudnessThree", 23, 3, true},
                                           NoiseCase{"TwentyThreeMetresLoudnessTen", 23, 10, true},
                                           NoiseCase{"OneFiveMetresLoudnessZero", 1.5f, 0, true},
                                           NoiseCase{"OneSevenMetresLoudnessZero", 1.7f, 0, false}),
                         testsupport::CaseName());

// The player stands 5 m straight ahead, so the single Step() is enough for the enemy to see them
// before the noise comes.
TEST_F(EnemyRig, ASeeingEnemyIgnoresNoisesAndTheBusRaisesAtLeastAHundredth) {
    OpenFloor();
    MakePlayer({0, 0, 5});
    MakeEnemy({0, 0, 0});
    Step();
    // Starts at -1 so that a handler that was not called cannot pass for a quiet noise. It is
    // declared before the subscription and so outlives the lambda that refers to it.
    float received = -1;
    engine::Subscription listen =
        NoiseSystem::OnNoise.Subscribe([&](const Vec3&, float loudness) { received = loudness; });
    NoiseSystem::Emit({2, 0, 0}, 0);
    EXPECT_FLOAT_EQ(received, 0.01f);
    EXPECT_NE(enemy->state(), EnemyAI::State::Search) << "it keeps after the player it sees";
}

// The game's own invisibility ability, not the rig's stand-in: the enemy must find it on the player
// and lose sight of the player only while it runs.
TEST_F(EnemyRig, TheInvisibilityAbilityHidesThePlayerFromSightWhileItRuns) {
    OpenFloor();
    MakePlayer({0, 0, 5});
    engine::DestroyImmediate(stealth);
    stealth = nullptr;
    auto* ability = player->AddComponent<InvisibilityAbility>();
    MakeEnemy({0, 0, 0});
    Step();
    enemy->transform().SetPosition({0, 0, 0});
    enemy->transform().SetEulerAngles({0, 0, 0});
    EXPECT_TRUE(enemy->CanSeePlayer());
    // No frame runs between switching the ability and asking, so both switches must take effect at
    // once.
    ability->Activate();
    EXPECT_FALSE(enemy->CanSeePlayer());
    ability->Deactivate();
    EXPECT_TRUE(enemy->CanSeePlayer());
}

}  // namespace
}  // namespace enemytest
