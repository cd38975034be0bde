/*
 * Holds an on-screen stick at a set deflection with injected touches and checks how far the look
 * motor turns. Build wires motor, canvas, stick and input together, Hold leaves a finger resting
 * off centre, and the tests compare the motor's angles across a counted number of steps. Turning
 * is a rate over game time, so a held stick keeps turning for as long as steps run. The last test
 * uses the rig's own stick with a different input component and checks that the control mode can
 * gate it.
 */
#include "player/JoystickController/LookJoystickInput.h"

#include <gtest/gtest.h>

#include <string>

#include "player/JoystickController/LookJoystickInput_Asset.h"
#include "player/JoystickController/MobileJoystick.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

// A look joystick of radius 100 centred at (650, 150) on an 800 x 600 canvas at 1:1.
class JoystickLook : public PlayerTest {
protected:
    void Build() {
        MakePlayer();
        motor = GameObject::Create("LookMotor")->AddComponent<PlayerLookMotor>();
        GameObject* hud = GameObject::Create("HUD");
        RectTransform::Of(*hud);
        hud->AddComponent<Canvas>()->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
        GameObject* base = GameObject::Create("LookStick", &hud->transform());
        // Stays inactive until the radius, motor and stick references are set, so that activation
        // finds a fully wired object.
        base->SetActive(false);
        RectTransform* rt = RectTransform::Of(*base);
        // Canvas positions count from the middle of the 800 x 600 screen: (650, 150) - (400, 300)
        // = (250, -150).
        rt->anchoredPosition = kCentre - Vec2(400, 300);
        rt->sizeDelta = {220, 220};
        base->AddComponent<Image>();
        GameObject* knob = GameObject::Create("Knob", &base->transform());
        RectTransform::Of(*knob)->sizeDelta = {60, 60};
        // The knob covers the centre, where Hold presses. Without a raycast target it lets the
        // press through to the base's image.
        knob->AddComponent<Image>()->raycastTarget = false;
        mobile = base->AddComponent<MobileJoystick>();
        mobile->radius = 100;
        // With no dead zone in the stick, the 1 pixel case (a deflection of 0.01) has to be
        // dropped further along.
        mobile->deadZone = 0;
        input = base->AddComponent<LookJoystickInput>();
        input->motor = motor;
        input->lookJoystick = mobile;
        base->SetActive(true);
    }
    // Presses the stick's centre with finger 4, then drags it `offset` pixels away.
    void Hold(Vec2 offset) {
        // The press gets a frame of its own before the drag. The finger is not lifted, so the
        // deflection lasts through later steps.
        Input::InjectTouchDown(4, kCentre);
        Step();
        Input::InjectTouchMove(4, kCentre + offset);
        Step();
    }

    static constexpr Vec2 kCentre{650, 150};
    PlayerLookMotor* motor = nullptr;
    MobileJoystick* mobile = nullptr;
    LookJoystickInput* input = nullptr;
};

struct RateCase {
    const char* name;
    Vec2 offset;  // pixels
    float sensitivity;
    bool invertY;
    float yawPerSecond, pitchPerSecond;
};

class JoystickLookRates : public JoystickLook, public ::testing::WithParamInterface<RateCase> {};

TEST_P(JoystickLookRates, TurnAtTheStickRateTimesSensitivity) {
    const RateCase& c = GetParam();
    GameSettings::RequireInstance().SetSensitivity(c.sensitivity, false, false);
    Build();
    input->invertY = c.invertY;
    Hold(c.offset);
    // Hold's own steps can already turn the motor, so the test judges the difference from here.
    const float yaw0 = motor->yaw, pitch0 = motor->pitch;
    Step(15);  // a quarter of a second of game time
    // FullRight, for example, expects 320 / 4 = 80 degrees.
    EXPECT_NEAR(motor->yaw - yaw0, c.yawPerSecond / 4, 1e-3f);
    EXPECT_NEAR(motor->pitch - pitch0, c.pitchPerSecond / 4, 1e-3f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, JoystickLookRates, ::testing::Values(
    RateCase{"FullRight",            {100, 0},  1.0f, false, 320.0f,  0.0f},
    RateCase{"FullUpLooksUp",        {0, 100},  1.0f, false, 0.0f,    -240.0f},
    RateCase{"InvertedUpLooksDown",  {0, 100},  1.0f, true,  0.0f,    240.0f},
    RateCase{"HalfLeft",             {-50, 0},  1.0f, false, -160.0f, 0.0f},
    RateCase{"BeyondTheRimIsFull",   {300, 0},  1.0f, false, 320.0f,  0.0f},
    RateCase{"SensitivityTwo",       {100, 0},  2.0f, false, 640.0f,  0.0f},
    RateCase{"TinyDeflectionIgnored",{1, 0},    1.0f, false, 0.0f,    0.0f}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(JoystickLook, PausedGameTimeTurnsNothing) {
    Build();
    Hold({100, 0});
    Time::SetTimeScale(0.0f);
    const float yaw0 = motor->yaw;
    Step(10);
    EXPECT_FLOAT_EQ(motor->yaw, yaw0);
    // The time scale is static, not part of the fixture's objects, so the test puts it back
    // itself.
    Time::SetTimeScale(1.0f);
}

TEST_F(JoystickLook, EngineStickInputCanBeLimitedToJoystickMode) {
    MakePlayer();
    motor = GameObject::Create("LookMotor")->AddComponent<PlayerLookMotor>();
    MakeStick();
    controller->joystick = nullptr;  // this stick looks instead
    auto* lookInput = stick->gameObject().AddComponent<LookJoystickInput_Asset>();
    lookInput->motor = motor;
    lookInput->lookJoystick = stick;
    lookInput->onlyWhenJoystickMode = true;
    GameSettings::RequireInstance().SetControlMode(ControlMode::Swipe, false, false);
    HoldStick({1, 0});
    Step(6);
    EXPECT_FLOAT_EQ(motor->yaw, 0.0f);
    GameSettings::RequireInstance().SetControlMode(ControlMode::Joystick, false, false);
    Step(6);
    // Six steps are a tenth of a second, hence 32 degrees. The stick was held all along, so the
    // mode switch alone started the turn.
    EXPECT_NEAR(motor->yaw, 320.0f / 10, 1e-3f);
}

}  // namespace
