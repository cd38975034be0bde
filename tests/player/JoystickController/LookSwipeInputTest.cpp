/*
 * Feeds touches to the swipe look input frame by frame and checks which finger it follows and how
 * far the motor turns. Choosing a finger uses up a frame that does not turn, so movement counts
 * from the next frame on. The chosen finger keeps the look until it lifts, and another can be
 * chosen a frame later. Further tests cover the screen zone, buttons, the control mode and the
 * older drag handlers, which are called without touches.
 */
#include "player/JoystickController/LookSwipeInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

// An 800 x 600 screen: a full-width drag is 800 pixels, a full-height one 600.
class Swipe : public PlayerTest {
protected:
    void Build() {
        MakePlayer();
        motor = GameObject::Create("LookMotor")->AddComponent<PlayerLookMotor>();
        swipe = GameObject::Create("LookSwipe")->AddComponent<LookSwipeInput>();
    }
    // Down and Move step one frame per call. Tests that need two fingers in the same frame inject
    // the touches themselves and step once.
    void Down(int finger, Vec2 p) {
        Input::InjectTouchDown(finger, p);
        Step();
    }
    void Move(int finger, Vec2 p) {
        Input::InjectTouchMove(finger, p);
        Step();
    }

    PlayerLookMotor* motor = nullptr;
    LookSwipeInput* swipe = nullptr;
};

struct SwipeCase {
    const char* name;
    Vec2 delta;  // pixels in one frame
    float sensitivity;
    bool invertY;
    // Yaw is x / 800 * 540 * sensitivity and pitch is -y / 600 * 360 * sensitivity. For {-40, 15}
    // at 2 that gives -54 and -18. A negative pitch looks up.
    float yaw, pitch;  // degrees
};

class SwipeAngles : public Swipe, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeAngles, TurnByTheFingersMovementAcrossTheScreen) {
    const SwipeCase& c = GetParam();
    GameSettings::RequireInstance().SetSensitivity(c.sensitivity, false, false);
    Build();
    swipe->invertY = c.invertY;
    // The zone starts at x = 480, so the start and the table's widest leftward move, to 560, both
    // lie inside it.
    const Vec2 start{600, 300};
    Down(1, start);
    EXPECT_EQ(swipe->activeFingerId, 1);
    EXPECT_FLOAT_EQ(motor->yaw, 0.0f) << "the choosing frame does not turn";
    Move(1, start + c.delta);
    EXPECT_NEAR(motor->yaw, c.yaw, 1e-3f);
    EXPECT_NEAR(motor->pitch, c.pitch, 1e-3f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SwipeAngles, ::testing::Values(
    SwipeCase{"RightTurnsRight",          {80, 0},    1.0f,  false, 54.0f,  0.0f},
    SwipeCase{"UpLooksUp",                {0, 60},    1.0f,  false, 0.0f,   -36.0f},
    SwipeCase{"DownLooksDown",            {0, -30},   1.0f,  false, 0.0f,   18.0f},
    SwipeCase{"InvertedUpLooksDown",      {0, 60},    1.0f,  true,  0.0f,   36.0f},
    SwipeCase{"DoubleSensitivity",        {-40, 15},  2.0f,  false, -54.0f, -18.0f},
    SwipeCase{"OnePixelTurns",            {1, 0},     1.0f,  false, 0.675f, 0.0f},
    SwipeCase{"LowSensitivityCountsAsTenth", {80, 0}, 0.01f, false, 5.4f,   0.0f},
    SwipeCase{"PitchStopsAtEighty",       {0, -190},  1.0f,  false, 0.0f,   80.0f}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });
// clang-format on

// 540 degrees per screen width: the 300 px from 500 to 800 of an 800 px screen are 202.5 degrees.
TEST_F(Swipe, ASwipeTurns540DegreesPerScreenWidthAndTwiceThatAtSensitivityTwo) {
    Build();
    Down(1, {500, 300});
    // Six moves of 50 pixels turn 33.75 degrees each and have to add up to the same 202.5 as one
    // long drag.
    for (int i = 1; i <= 6; ++i)
        Move(1, {500 + 50.0f * i, 300});
    EXPECT_NEAR(motor->yaw, 202.5f, 1e-3f);
    Input::InjectTouchUp(1, {800, 300});
    // The first finger has to be released before the second goes down, so that finger 2 is a fresh
    // choice.
    Step(2);
    EXPECT_EQ(swipe->activeFingerId, -1);
    GameSettings::RequireInstance().SetSensitivity(2.0f, false, false);
    Down(2, {500, 300});
    Move(2, {800, 300});
    // Yaw keeps its earlier value: the second drag adds 300 / 800 * 540 * 2 = 405 degrees.
    EXPECT_NEAR(motor->yaw, 202.5f + 405.0f, 1e-3f);
}

TEST_F(Swipe, MovementBelowTheDeadZoneOnBothAxesIsIgnored) {
    Build();
    Down(1, {600, 300});
    // Half a pixel on both axes is dropped, while the OnePixelTurns case shows that one whole
    // pixel is enough.
    Move(1, {600.5f, 299.5f});
    EXPECT_FLOAT_EQ(motor->yaw, 0.0f);
    EXPECT_FLOAT_EQ(motor->pitch, 0.0f);
}

struct ZoneCase {
    const char* name;
    float startX;  // pixels of an 800 px screen
    bool looks;
};

class SwipeZone : public Swipe, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(SwipeZone, OnlyTheRightFortyPercentLooks) {
    const ZoneCase& c = GetParam();
    Build();
    // The finger moves straight up, so its x stays on one side of the limit at 480 and the pitch
    // tells whether it looks. The first move is not needed for choosing; it adds a second frame
    // that could turn.
    Down(1, {c.startX, 300});
    Move(1, {c.startX, 320});
    Move(1, {c.startX, 340});
    EXPECT_EQ(motor->pitch != 0.0f, c.looks);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SwipeZone, ::testing::Values(
    ZoneCase{"LeftEdge",            0.0f,   false},
    ZoneCase{"JustLeftOfSixtyPercent", 479.0f, false},
    ZoneCase{"JustRightOfSixtyPercent", 481.0f, true},
    ZoneCase{"RightSide",           700.0f, true}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Swipe, AFingerThatLeavesTheZoneStaysChosenButDoesNotTurn) {
    Build();
    Down(1, {500, 300});
    // 400 is left of the limit at 480, so this frame's 100 pixels are dropped, but the finger is
    // not released.
    Move(1, {400, 300});
    EXPECT_EQ(swipe->activeFingerId, 1);
    EXPECT_FLOAT_EQ(motor->yaw, 0.0f);
    Move(1, {520, 300});
    // The movement is taken from 400, the last position outside the zone, and not from the limit:
    // 120 pixels are 81 degrees.
    EXPECT_NEAR(motor->yaw, 120.0f / 800 * 540, 1e-3f)
        << "back in the zone, the whole frame's movement counts";
}

TEST_F(Swipe, OfTwoFingersTheOneFurtherRightTakesTheLook) {
    Build();
    swipe->debugLogs = true;
    LogCapture log;
    Input::InjectTouchDown(1, {550, 300});
    Input::InjectTouchDown(2, {700, 300});
    Step();
    EXPECT_EQ(swipe->activeFingerId, 2);
    EXPECT_TRUE(log.Contains("[Swipe] Finger selected: 2"));
    // Finger 1 moves 50 pixels and the chosen finger 10, so a yaw of 6.75 degrees has to come from
    // finger 2 alone.
    Input::InjectTouchMove(1, {600, 300});
    Input::InjectTouchMove(2, {710, 300});
    Step();
    EXPECT_NEAR(motor->yaw, 10.0f / 800 * 540, 1e-3f) << "only the chosen finger turns";
}

TEST_F(Swipe, AFasterFingerOutscoresOneFurtherRight) {
    Build();
    // Starting 10 pixels outside the zone gives finger 1 an earlier position to move from without
    // its being chosen.
    Down(1, {470, 300});  // outside the zone: nobody is chosen
    EXPECT_EQ(swipe->activeFingerId, -1);
    Input::InjectTouchMove(1, {520, 300});  // score 520 + 4 x 50 = 720
    Input::InjectTouchDown(2, {700, 300});  // score 700: it has not moved yet
    Step();
    EXPECT_EQ(swipe->activeFingerId, 1);
}

TEST_F(Swipe, TheLookingFingerKeepsTheLookUntilItLifts) {
    Build();
    Down(1, {600, 300});
    // At 790 this finger would win a fresh choice against finger 1's 610 + 4 x 10 = 650, so
    // holding on to the look is what keeps finger 1 chosen.
    Input::InjectTouchDown(2, {790, 300});
    Input::InjectTouchMove(1, {610, 300});
    Step();
    EXPECT_EQ(swipe->activeFingerId, 1);
    Input::InjectTouchUp(1, {610, 300});
    Step();
    EXPECT_EQ(swipe->activeFingerId, -1);
    // Release and choice take separate frames: the step with the lift ends at -1, and this one
    // picks finger 2.
    Step();
    EXPECT_EQ(swipe->activeFingerId, 2) << "the other finger is chosen once the first is gone";
}

TEST_F(Swipe, AFingerThatStartsOnAButtonNeverLooks) {
    Build();
    GameObject* hud = GameObject::Create("HUD");
    RectTransform::Of(*hud);
    hud->AddComponent<Canvas>()->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    GameObject* jump = GameObject::Create("JumpButton", &hud->transform());
    RectTransform* rt = RectTransform::Of(*jump);
    rt->anchoredPosition = {300, 0};  // centred at (700, 300)
    jump->AddComponent<Image>();
    jump->AddComponent<Button>();
    Down(1, {700, 300});
    Move(1, {710, 300});
    // The start lies inside the zone and the moves are long enough to turn, so the button is what
    // rules the finger out. The second move would show a turn if the first had chosen the finger.
    Move(1, {720, 300});
    EXPECT_EQ(swipe->activeFingerId, -1);
    EXPECT_FLOAT_EQ(motor->yaw, 0.0f);
}

TEST_F(Swipe, SwipeAreaReplacesTheScreenFraction) {
    Build();
    GameObject* hud = GameObject::Create("HUD");
    RectTransform::Of(*hud);
    hud->AddComponent<Canvas>()->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    GameObject* area = GameObject::Create("SwipeArea", &hud->transform());
    RectTransform* rt = RectTransform::Of(*area);
    rt->anchoredPosition = {-300, 0};  // 100 x 100 around (100, 300), no graphic
    swipe->swipeArea = rt;
    // x = 100 is far left of the usual limit, so the rectangle alone lets this finger look. Its 20
    // pixels are still measured against the screen width: 13.5 degrees.
    Down(1, {100, 300});
    Move(1, {120, 300});
    EXPECT_NEAR(motor->yaw, 20.0f / 800 * 540, 1e-3f);
}

TEST_F(Swipe, JoystickLookModeSwitchesSwipeLookOff) {
    Build();
    GameSettings::RequireInstance().SetControlMode(ControlMode::Joystick, false, false);
    Down(1, {600, 300});
    Move(1, {650, 300});
    EXPECT_FLOAT_EQ(motor->yaw, 0.0f);
    // The mode is still Joystick; dropping the check is enough. The finger was never chosen while
    // the mode ruled it out, so the next move has to choose it first.
    swipe->onlyWhenSwipeMode = false;
    Move(1, {700, 300});  // chooses the finger
    Move(1, {750, 300});
    EXPECT_GT(motor->yaw, 0.0f);
}

TEST_F(Swipe, OlderDragOperationsTurnTheDirectPathUnlessSettingsAreOpen) {
    MakePlayer();
    auto* direct = controller->gameObject().AddComponent<PlayerLookMotor>();
    swipe = GameObject::Create("LookSwipe")->AddComponent<LookSwipeInput>();
    swipe->lookMotor = direct;
    PointerEventData e;
    e.position = {100, 100};
    swipe->OnBeginDrag(e);
    e.position = {120, 100};
    swipe->OnDrag(e);
    // This path counts raw pixels instead of a share of the screen, 20 * 0.15 = 3, and keeps its
    // result in _yaw.
    EXPECT_FLOAT_EQ(direct->_yaw, 20 * 0.15f);
    swipe->OnEndDrag(e);
    GameSettings::isSettingsOpen = true;
    swipe->OnBeginDrag(e);
    // An 80 pixel drag with the settings open has to leave the earlier 3 degrees unchanged.
    e.position = {200, 100};
    swipe->OnDrag(e);
    EXPECT_FLOAT_EQ(direct->_yaw, 20 * 0.15f);
}

}  // namespace
