/*
 * Checks that the sampler takes horizontal speed from how far the body moved between two Sample
 * calls, and vertical speed from the body's own velocity. Each sample leaves the position that the
 * next one is compared with.
 */
#include "player/Player/FootstepVelocity.h"

#include <gtest/gtest.h>

#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class FootstepVelocityTest : public PlayerTest {};

TEST_F(FootstepVelocityTest, MeasuresWalkingByPositionThatTheBodysOwnVelocityMisses) {
    Floor();
    MakePlayer({0, 0, 0});
    StepPhysics(5);
    FootstepVelocity v;
    v.Sample(*body, 0.02f);
    EXPECT_EQ(v.horizontalSpeed(), 0.0f) << "nothing to compare with yet";
    // 0.1 m over the 0.02 s passed to Sample makes 5 m/s.
    body->MovePosition(body->position() + Vec3(0.06f, 0, 0.08f));  // 0.1 m in one step
    v.Sample(*body, 0.02f);
    EXPECT_NEAR(v.horizontalSpeed(), 5.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Vec3(body->velocity().x, 0, body->velocity().z)), 0.0f, 1e-3f);
    // Reset forgets the last position, so the next sample reads 0 like the very first and becomes
    // the starting point for the warp below.
    v.Reset();
    v.Sample(*body, 0.02f);
    EXPECT_EQ(v.horizontalSpeed(), 0.0f);
    body->SetPosition(body->position() + Vec3(30, 0, 0));  // a warp: a respawn
    v.Sample(*body, 0.02f);
    EXPECT_EQ(v.horizontalSpeed(), 0.0f) << "a warp is no walk";
    body->transform().SetPosition(body->position() + Vec3(0, 0, 30));
    v.Sample(*body, 0.02f);
    EXPECT_EQ(v.horizontalSpeed(), 0.0f) << "nor is moving the Transform";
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
