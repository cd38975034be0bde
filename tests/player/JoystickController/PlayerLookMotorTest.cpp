/*
 * Checks how the look motor finds the player's body and camera holder, keeps its angles and writes
 * them to the transforms. AddDeltaDegrees works on yaw and pitch and turns the bound objects,
 * while the older AddLookDelta keeps _yaw and _pitch apart and turns a root and pivot of its own.
 * Binding happens as the motor is created, so tests that need a body make the player first.
 */
#include "player/JoystickController/PlayerLookMotor.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class LookMotor : public PlayerTest {
protected:
    PlayerLookMotor* MakeMotor() { return GameObject::Create("LookMotor")->AddComponent<PlayerLookMotor>(); }
};

TEST_F(LookMotor, BindsTheTaggedBodyNearestTheCameraAndTheCamerasParent) {
    GameObject* far = GameObject::Create("FarPlayer");
    far->SetTag("Player");
    // The distant body is tagged and made first, so taking the first match instead of the nearest
    // would fail.
    far->transform().SetPosition({0, 0, 30});
    MakePlayer({0, 0, 2});
    LogCapture log;
    PlayerLookMotor* motor = MakeMotor();
    EXPECT_EQ(motor->playerBody.Get(), &controller->transform());
    EXPECT_EQ(motor->cameraHolder.Get(), cameraHolder);
    EXPECT_EQ(motor->playerRb.Get(), body);
    EXPECT_TRUE(log.Contains("[LookMotor] Bound ? playerBody=Player, cameraHolder=CameraHolder"));
}

TEST_F(LookMotor, FallsBackToAnActiveBodyControllerWhenNothingIsTagged) {
    MakePlayer();
    controller->gameObject().SetTag("Untagged");
    PlayerLookMotor* motor = MakeMotor();
    EXPECT_EQ(motor->playerBody.Get(), &controller->transform());
}

TEST_F(LookMotor, PitchStopsAtTheLimitsAndYawAccumulatesUnwrapped) {
    MakePlayer();
    PlayerLookMotor* motor = MakeMotor();
    motor->AddDeltaDegrees(400.0f, 100.0f);
    EXPECT_FLOAT_EQ(motor->yaw, 400.0f);
    EXPECT_FLOAT_EQ(motor->pitch, 80.0f);
    EXPECT_NEAR(cameraHolder->localEulerAngles().x, 80.0f, 1e-3f);
    // Yaw stays at 400 while the body shows 400 - 360 = 40 degrees.
    EXPECT_NEAR(controller->transform().eulerAngles().y, 40.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(body->rotation(), math::AngleAxis(40.0f, math::Up())), 0.0f, 0.01f)
        << "a simulated body turns through the physics";
    motor->AddDeltaDegrees(-10.0f, -300.0f);
    EXPECT_FLOAT_EQ(motor->yaw, 390.0f);
    // 80 - 300 = -220 is held at the lower limit.
    EXPECT_FLOAT_EQ(motor->pitch, -80.0f);
}

TEST_F(LookMotor, TakesOverAViewTurnedWhileItWasOff) {
    MakePlayer();
    PlayerLookMotor* motor = MakeMotor();
    motor->SetEnabled(false);
    // Turned behind the motor's back. Enabling has to read the angles from the transforms, or the
    // next delta would start from the old view. The pitch has to come back as -30, not 330.
    controller->transform().SetRotation(math::Euler(0, 135, 0));
    cameraHolder->SetLocalRotation(math::Euler(-30, 0, 0));
    motor->SetEnabled(true);
    EXPECT_NEAR(motor->yaw, 135.0f, 1e-3f);
    EXPECT_NEAR(motor->pitch, -30.0f, 1e-3f);
}

TEST_F(LookMotor, OlderDirectPathTurnsItsOwnRootAndPivotWithItsSensitivity) {
    MakePlayer();
    // The motor sits on the body itself here, which is where the root and pivot defaults come
    // from.
    PlayerLookMotor* motor = controller->gameObject().AddComponent<PlayerLookMotor>();
    EXPECT_EQ(motor->characterRoot.Get(), &controller->transform());
    EXPECT_EQ(motor->cameraPivot.Get(), &camera->transform());
    motor->SetSensitivity(2.0f);
    motor->AddLookDelta({10.0f, 5.0f});
    EXPECT_FLOAT_EQ(motor->_yaw, 20.0f);
    // Looking up lowers the pitch: -5 * 2 = -10, which the transform reports as 350.
    EXPECT_FLOAT_EQ(motor->_pitch, -10.0f);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 350.0f, 1e-3f);
    EXPECT_FLOAT_EQ(motor->yaw, 0.0f) << "the direct path leaves the motor's own angles";
}

TEST_F(LookMotor, AnglesWrapAndClampThroughTheHelpers) {
    PlayerLookMotor* motor = MakeMotor();
    EXPECT_FLOAT_EQ(PlayerLookMotor::NormalizeAngle(350.0f), -10.0f);
    EXPECT_FLOAT_EQ(PlayerLookMotor::NormalizeAngle(-190.0f), 170.0f);
    EXPECT_FLOAT_EQ(motor->ClampPitch(100.0f), 80.0f);
    // The angle wraps before it is clamped: 300 becomes -60, which is within the limits. Clamping
    // first would give 80.
    EXPECT_FLOAT_EQ(motor->ClampPitch(300.0f), -60.0f);
}

}  // namespace
