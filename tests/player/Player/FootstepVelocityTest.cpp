#include "player/Player/FootstepVelocity.h"

#include <gtest/gtest.h>

#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class FootstepVelocityTest : public PlayerTest {};

TEST_F(FootstepVelocityTest, MeasuresTeleportedWalkingThatTheBodysOwnVelocityMisses) {
    Floor();
    MakePlayer({0, 0, 0});
    StepPhysics(5);
    FootstepVelocity v;
    v.Sample(*body, 0.02f);
    EXPECT_EQ(v.horizontalSpeed(), 0.0f) << "nothing to compare with yet";
    body->SetPosition(body->position() + Vec3(0.06f, 0, 0.08f));  // 0.1 m in one step
    v.Sample(*body, 0.02f);
    EXPECT_NEAR(v.horizontalSpeed(), 5.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Vec3(body->velocity().x, 0, body->velocity().z)), 0.0f, 1e-3f);
    v.Reset();
    v.Sample(*body, 0.02f);
    EXPECT_EQ(v.horizontalSpeed(), 0.0f);
}

TEST_F(FootstepVelocityTest, VerticalVelocityIsTheBodysOwn) {
    MakePlayer({0, 10, 0});
    FootstepVelocity v;
    StepPhysics(25);
    v.Sample(*body, 0.02f);
    EXPECT_FLOAT_EQ(v.velocity().y, body->velocity().y);
    EXPECT_LT(v.velocity().y, -4.0f);
}

}  // namespace
