// How the body feels to walk: a camera that moves in every rendered frame, walls that follow the
// collision rules, steps, beams and ceilings at the capsule's own sizes, slopes, and warps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "player/Player/FPSCharacterController.h"
#include "support/CaseName.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

// ---- a smooth camera ------------------------------------------------------------------------

struct FrameRateCase {
    const char* name;
    float framesPerSecond;
};

class CameraWhileWalking : public PlayerTest, public ::testing::WithParamInterface<FrameRateCase> {};

// The camera rides on the body: while walking straight ahead at 5 m/s it moves forward in every
// rendered frame by about the frame's share of the walk.
TEST_P(CameraWhileWalking, MovesInEveryRenderedFrame) {
    Floor();
    MakePlayer();
    MakeStick();
    StepPhysics(10);
    HoldStick({0, 1});
    const float frame = 1.0f / GetParam().framesPerSecond;
    Step(30, frame);
    float last = camera->transform().position().z;
    for (int i = 0; i < 150; ++i) {
        Step(1, frame);
        const float z = camera->transform().position().z;
        EXPECT_NEAR(z - last, 5.0f * frame, 0.25f * 5.0f * frame) << "frame " << i;
        last = z;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CameraWhileWalking,
                         ::testing::Values(FrameRateCase{"At60", 60.0f}, FrameRateCase{"At144", 144.0f}),
                         testsupport::CaseName());

// Looking around between fixed steps turns the view at once, and keeps the walk smooth.
TEST_F(PlayerTest, TurningBetweenStepsShowsAtOnce) {
    Floor();
    MakePlayer();
    StepPhysics(10);
    Step(1, 1.0f / 144.0f);
    body->MoveRotation(math::AngleAxis(30.0f, math::Up()));
    EXPECT_NEAR(controller->transform().eulerAngles().y, 30.0f, 0.01f);
    Step(3, 1.0f / 144.0f);
    EXPECT_NEAR(controller->transform().eulerAngles().y, 30.0f, 0.01f);
}

// ---- walls and the collision rules ----------------------------------------------------------

constexpr int kGhostWallLayer = 12;

enum class Rule { None, LayerTable, IgnoredPair };

struct RuleCase {
    const char* name;
    Rule rule;
    bool passes;
};

class WalkRules : public PlayerTest, public ::testing::WithParamInterface<RuleCase> {};

// The walk stops at a wall exactly when the contacts would: switching the layer pair off, or
// ignoring the pair of colliders, lets the player through (the ghost mode stands on this).
TEST_P(WalkRules, WalkFollowsTheLayerTableAndIgnoredPairs) {
    const RuleCase& c = GetParam();
    Floor();
    BoxCollider* wall = Box("Wall", {0, 1.5f, 3.15f}, {10, 3, 0.3f});
    wall->gameObject().SetLayer(kGhostWallLayer);
    MakePlayer();
    MakeStick();
    if (c.rule == Rule::LayerTable) Physics::IgnoreLayerCollision(kPlayerLayer, kGhostWallLayer);
    if (c.rule == Rule::IgnoredPair) Physics::IgnoreCollision(*capsule, *wall);
    StepPhysics(5);
    HoldStick({0, 1});
    StepPhysics(100);
    if (c.passes) {
        EXPECT_GT(body->position().z, 5.0f);
    } else {
        EXPECT_NEAR(body->position().z, 3.0f - 0.5f - controller->moveSkinWidth, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkRules,
                         ::testing::Values(RuleCase{"WallStops", Rule::None, false},
                                           RuleCase{"LayerPairOffPasses", Rule::LayerTable, true},
                                           RuleCase{"IgnoredPairPasses", Rule::IgnoredPair, true}),
                         testsupport::CaseName());

// ---- steps and beams ------------------------------------------------------------------------

struct ObstacleCase {
    const char* name;
    float bottom, top;  // of a box across the way from z = 2 to z = 4, metres above the floor
    bool passes;
};

class WalkObstacle : public PlayerTest, public ::testing::WithParamInterface<ObstacleCase> {};

// Steps up to the step height are climbed and higher ones stop the walk; a beam lower than the top
// of the 2 m capsule stops it too, and one just above passes over the head.
TEST_P(WalkObstacle, StepHeightAndCapsuleTopDecide) {
    const ObstacleCase& c = GetParam();
    Floor();
    Box("Obstacle", {0, 0.5f * (c.bottom + c.top), 3}, {6, c.top - c.bottom, 2});
    MakePlayer();
    MakeStick();
    StepPhysics(5);
    HoldStick({0, 1});
    StepPhysics(100);
    if (c.passes) {
        EXPECT_GT(body->position().z, 5.0f);
    } else {
        EXPECT_LT(body->position().z, 2.0f) << "stopped before it";
        EXPECT_LT(body->position().y, 1.05f) << "and not lifted onto it";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkObstacle,
                         ::testing::Values(ObstacleCase{"Step25cmClimbed", 0.0f, 0.25f, true},
                                           ObstacleCase{"Step30cmClimbed", 0.0f, 0.30f, true},
                                           ObstacleCase{"Step35cmStops", 0.0f, 0.35f, false},
                                           ObstacleCase{"Step40cmStops", 0.0f, 0.40f, false},
                                           ObstacleCase{"BeamAtCapsuleTopLessTenCmStops", 1.9f, 2.3f, false},
                                           ObstacleCase{"BeamAtCapsuleTopLessOneCmStops", 1.99f, 2.3f, false},
                                           ObstacleCase{"BeamAboveTheHeadPasses", 2.05f, 2.3f, true}),
                         testsupport::CaseName());

// The capsule's radius follows the object's horizontal scale: twice as wide stops twice as far from
// a wall; a tall thin scale keeps the radius.
TEST_F(PlayerTest, RadiusFollowsTheHorizontalScale) {
    Floor();
    Box("Wall", {0, 2.0f, 4.15f}, {10, 4, 0.3f});  // face at z = 4
    MakePlayer({0, 0.5f, 0});
    controller->transform().SetLocalScale({2, 0.5f, 2});
    MakeStick();
    StepPhysics(30);
    HoldStick({0, 1});
    StepPhysics(100);
    EXPECT_NEAR(body->position().z, 4.0f - 1.0f - controller->moveSkinWidth, 0.02f);
}

// ---- standing up ----------------------------------------------------------------------------

struct HeadroomCase {
    const char* name;
    float ceiling;  // height of the ceiling's underside above the floor, metres
    bool stands;
};

class StandingUp : public PlayerTest, public ::testing::WithParamInterface<HeadroomCase> {};

// Standing up only where there is room: under a low ceiling the body stays crouched with its feet
// on the floor; with room it stands with its feet still on the floor.
TEST_P(StandingUp, OnlyWithRoomAndFeetOnTheFloor) {
    const HeadroomCase& c = GetParam();
    Floor();
    MakePlayer({0, 0, 0});
    StepPhysics(5);
    controller->ToggleCrouch();
    StepPhysics(50);
    ASSERT_NEAR(body->position().y, 0.5f, 0.03f);
    Box("Ceiling", {0, c.ceiling + 0.1f, 0}, {6, 0.2f, 6});  // built over the crouched body
    StepPhysics(5);
    controller->ToggleCrouch();
    EXPECT_EQ(controller->isCrouching, !c.stands);
    StepPhysics(50);
    EXPECT_NEAR(capsule->height(), c.stands ? 2.0f : 1.0f, 1e-5f);
    const float feet = body->position().y - 0.5f * capsule->height();
    EXPECT_NEAR(feet, 0.0f, 0.03f) << "the feet stay on the floor";
}

INSTANTIATE_TEST_SUITE_P(Table, StandingUp,
                         ::testing::Values(HeadroomCase{"Ceiling130cmStaysCrouched", 1.3f, false},
                                           HeadroomCase{"Ceiling195cmStaysCrouched", 1.95f, false},
                                           HeadroomCase{"Ceiling210cmStands", 2.1f, true},
                                           HeadroomCase{"HighCeilingStands", 5.0f, true}),
                         testsupport::CaseName());

// ---- slopes ---------------------------------------------------------------------------------

class Slope : public PlayerTest, public ::testing::WithParamInterface<float> {
protected:
    // A 20 m ramp rising towards +Z at `degrees`, its top face through the origin; the body stands on it.
    void BuildOnRamp(float degrees) {
        BoxCollider* ramp = Box("Ramp", {0, 0, 0}, {10, 1, 40});
        ramp->transform().SetRotation(math::Euler(-degrees, 0, 0));
        const Vec3 n = ramp->transform().up();
        ASSERT_LT(n.z, 0.0f);
        ramp->transform().SetPosition(-n * 0.5f);
        // The bottom cap's centre 0.51 m from the face, straight above the origin.
        MakePlayer({0, 0.51f / n.y - 0.5f, 0});
        MakeStick();
        StepPhysics(30);
    }
};

// Standing still on a walkable slope for three seconds does not slide.
TEST_P(Slope, StandsStill) {
    BuildOnRamp(GetParam());
    const Vec3 from = body->position();
    StepPhysics(150);
    Vec3 d = body->position() - from;
    EXPECT_LT(glm::length(d), 0.02f);
}

// Walking uphill on a walkable slope goes at the walking speed (measured across the ground).
TEST_P(Slope, WalksUpAtItsSpeed) {
    BuildOnRamp(GetParam());
    HoldStick({0, 1});
    StepPhysics(10);
    EXPECT_NEAR(MeasureSpeed(50), 5.0f, 0.25f);
    EXPECT_GT(body->position().y, 1.0f + 1.0f * std::tan(GetParam() * math::kDeg2Rad));
}

INSTANTIATE_TEST_SUITE_P(Table, Slope, ::testing::Values(10.0f, 20.0f, 25.0f, 30.0f, 40.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Degrees" + std::to_string(static_cast<int>(info.param));
                         });

class SteepSlope : public PlayerTest, public ::testing::WithParamInterface<float> {};

// A slope steeper than the limit stops the walk at its foot.
TEST_P(SteepSlope, StopsTheWalk) {
    const float degrees = GetParam();
    Floor();
    BoxCollider* ramp = Box("Ramp", {0, 0, 0}, {10, 1, 40});
    ramp->transform().SetRotation(math::Euler(-degrees, 0, 0));
    const Vec3 n = ramp->transform().up();
    ramp->transform().SetPosition(Vec3(0, 0, 3) - n * 0.5f);  // its face meets the floor at z = 3
    MakePlayer();
    MakeStick();
    StepPhysics(10);
    HoldStick({0, 1});
    StepPhysics(150);
    EXPECT_LT(body->position().y, 1.0f + 0.6f) << "not up the slope";
    EXPECT_LT(body->position().z, 3.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, SteepSlope, ::testing::Values(45.0f, 60.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Degrees" + std::to_string(static_cast<int>(info.param));
                         });

// ---- warps ----------------------------------------------------------------------------------

// Warping the player (a respawn) sticks whether the body or its Transform is moved, and the walk
// measure sees no walk in it.
TEST_F(PlayerTest, WarpSticksAndIsNoWalk) {
    Floor();
    MakePlayer();
    StepPhysics(10);
    body->SetPosition({10, 1, 10});
    StepPhysics(5);
    EXPECT_NEAR(body->position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(body->position().z, 10.0f, 1e-3f);
    controller->transform().SetPosition({-5, 1, 2});
    StepPhysics(5);
    EXPECT_NEAR(body->position().x, -5.0f, 1e-3f) << "the next walk step does not undo it";
    EXPECT_NEAR(controller->transform().position().z, 2.0f, 1e-3f);
}

}  // namespace
