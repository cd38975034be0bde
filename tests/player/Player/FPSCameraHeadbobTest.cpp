/*
 * Measures how far the headbob moves the camera from its rest position while the player stands,
 * walks, crouches or is in the air. The offset swings back and forth, so the tests sample it frame
 * by frame and compare the extremes.
 */
#include "player/Player/FPSCameraHeadbob.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class Headbob : public PlayerTest {
protected:
    FPSCameraHeadbob* Build(const Vec3& feet = {0, 0, 0}) {
        Floor();
        MakePlayer(feet);
        MakeStick();
        bob = camera->gameObject().AddComponent<FPSCameraHeadbob>();
        return bob;
    }
    Vec3 Offset() const { return camera->transform().localPosition() - bob->startPos; }

    FPSCameraHeadbob* bob = nullptr;
};

TEST_F(Headbob, StandingStillBreathesWithOneCentimetre) {
    Build();
    Step(30);
    EXPECT_EQ(bob->controller.Get(), controller) << "found on the nearest parent";
    // Both start far outside the 1 cm range, so the first sample replaces them.
    float low = 1, high = -1;
    for (int i = 0; i < 60 * 10; ++i) {
        Step();
        low = std::min(low, Offset().y);
        high = std::max(high, Offset().y);
        EXPECT_NEAR(Offset().x, 0.0f, 1e-6f);
    }
    EXPECT_LE(high, 0.01f);
    EXPECT_GE(low, -0.01f);
    EXPECT_GT(high, 0.007f) << "the lag behind the target takes a fifth of the 1 cm off";
    EXPECT_EQ(bob->walkTimer, 0.0f);
}

TEST_F(Headbob, WalkingSwaysSidewaysAndUpAndHalfAsMuchCrouched) {
    Build();
    Step(10);
    HoldStick({0, 1});
    float widest = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        Step();
        widest = std::max(widest, std::fabs(Offset().x));
    }
    EXPECT_GT(bob->walkTimer, 0.0f);
    EXPECT_GT(widest, 0.02f);
    EXPECT_LE(widest, 0.03f);
    controller->ToggleCrouch();
    // A second passes before measuring again, so the wider standing sway does not count towards
    // the crouched limit, which is half of 0.03.
    Step(60);
    widest = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        Step();
        widest = std::max(widest, std::fabs(Offset().x));
    }
    EXPECT_GT(widest, 0.01f);
    EXPECT_LE(widest, 0.015f);
}

TEST_F(Headbob, SettlesBackToRestWhileAirborne) {
    Build({0, 6, 0});
    Step();
    // Pushes the camera off its rest position by hand to give it something to settle from.
    camera->transform().SetLocalPosition(bob->startPos + Vec3(0.05f, -0.04f, 0));
    controller->isGrounded = false;
    const float walk = bob->walkTimer;
    Step(40);
    // The start height has to outlast the 40 frames; after a landing the checks below would say
    // nothing about the air.
    ASSERT_FALSE(controller->isGrounded);
    EXPECT_LT(glm::length(Offset()), 0.001f);
    EXPECT_EQ(bob->walkTimer, walk) << "the phases stand still in the air";
}

}  // namespace
