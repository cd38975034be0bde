/*
 * Drives a Joystick with injected touches and checks the value it reports, where the knob and ring
 * end up, and which pointer id owns the stick. MakeJoystick builds the touch area, ring and knob;
 * a test then injects an event, calls Step so the stick handles it, and reads the result. The
 * value table runs on a fixed ring, while the single tests cover release, a second finger, the
 * floating and dynamic rings and a touch off the pad.
 */
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class JoystickTest : public testsupport::UITest {
protected:
    // A 400x400 touch area centred on the screen with a 200x200 ring and a 60x60 knob at its centre.
    Joystick* MakeJoystick(Joystick::JoystickType type = Joystick::JoystickType::Fixed) {
        Canvas* canvas = MakeCanvas();
        canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
        // On the 800x600 test screen the area spans x 200 to 600 and y 100 to 500, which decides
        // which touches land on the pad.
        RectTransform* area = MakeRect("Joystick", *canvas, {0, 0}, {400, 400});
        Add<Image>(area)->color = Color::Clear();
        RectTransform* ring = MakeRect("Background", *area, {0, 0}, {200, 200});
        // The ring and knob opt out of raycasts, so a press on top of them still reaches the area
        // that carries the Joystick.
        Add<Image>(ring)->raycastTarget = false;
        RectTransform* knob = MakeRect("Handle", *ring, {0, 0}, {60, 60});
        Add<Image>(knob)->raycastTarget = false;
        area->gameObject().SetActive(false);  // fields first, then wake, as a scene load does
        auto* j = Add<Joystick>(area);
        j->background = ring;
        j->handle = knob;
        // The type has to be set before the object wakes: the floating test expects its ring to be
        // hidden already when this method returns.
        j->joystickType = type;
        area->gameObject().SetActive(true);
        return j;
    }
    // Middle of the 800x600 screen, and so the ring's centre until a floating or dynamic stick
    // moves it.
    static constexpr Vec2 kCentre{400, 300};
};

struct StickCase {
    const char* name;
    Vec2 offset;  // pixels from the ring's centre
    float deadZone;
    Joystick::AxisOptions axes;
    // In ring radii, not pixels: with a radius of 100, an offset of 50 gives 0.5.
    Vec2 expected;
};

class JoystickValueTest : public JoystickTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickValueTest, ValuesAreTheOffsetInRingRadiiClampedAndDeadZoned) {
    const StickCase& c = GetParam();
    Joystick* j = MakeJoystick();
    // Set after the stick is awake, so both fields must be read while handling input, not cached
    // at wake-up.
    j->deadZone = c.deadZone;
    j->axisOptions = c.axes;
    Input::InjectTouchDown(1, kCentre + Vec2(1, 1));  // inside the ring; the drag moves from here
    Step();
    // The value comes from the finger's place relative to the ring's centre, not from the distance
    // dragged, so the (1, 1) of the press leaves no trace. An offset of 300 puts the finger at x =
    // 700, outside the area, and the stick must still follow it.
    Input::InjectTouchMove(1, kCentre + c.offset);
    Step();
    EXPECT_NEAR(j->Horizontal(), c.expected.x, 1e-4f);
    EXPECT_NEAR(j->Vertical(), c.expected.y, 1e-4f);
    EXPECT_NEAR(j->Direction().x, c.expected.x, 1e-4f);
    // The knob moves with the value, a ring radius at full tilt.
    EXPECT_NEAR(j->handle->anchoredPosition.x, c.expected.x * 100, 1e-2f);
    EXPECT_NEAR(j->handle->anchoredPosition.y, c.expected.y * 100, 1e-2f);
}

using AO = Joystick::AxisOptions;
// A full diagonal is scaled to length 1, about 0.707 on each axis, not clamped per axis to (1, 1).
// In VerticalOnlyClamped the unused axis goes first: (0.6, -1.8) becomes (0, -1.8) and then (0,
// -1); clamping first would give about -0.95.
const float kDiag = std::sqrt(0.5f);
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, JoystickValueTest, ::testing::Values(
    StickCase{"HalfRight",             {50, 0},     0,    AO::Both,       {0.5f, 0}},
    StickCase{"QuarterDown",           {0, -25},    0,    AO::Both,       {0, -0.25f}},
    StickCase{"FarRightClampsToOne",   {300, 0},    0,    AO::Both,       {1, 0}},
    StickCase{"FarDiagonalIsUnit",     {300, 300},  0,    AO::Both,       {kDiag, kDiag}},
    StickCase{"InsideDeadZoneIsZero",  {15, 10},    0.2f, AO::Both,       {0, 0}},
    StickCase{"PastDeadZoneIsRaw",     {30, 0},     0.2f, AO::Both,       {0.3f, 0}},
    StickCase{"HorizontalOnly",        {60, 80},    0,    AO::Horizontal, {0.6f, 0}},
    StickCase{"VerticalOnlyClamped",   {60, -180},  0,    AO::Vertical,   {0, -1}}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(JoystickTest, PressAloneSetsTheValueAndReleaseZeroesIt) {
    Joystick* j = MakeJoystick();
    Input::InjectTouchDown(3, kCentre + Vec2(-40, 20));
    Step();
    EXPECT_NEAR(j->Horizontal(), -0.4f, 1e-4f);
    EXPECT_NEAR(j->Vertical(), 0.2f, 1e-4f);
    // The stick reports the id of the touch that holds it, and -1 when idle.
    EXPECT_EQ(j->activePointerId(), 3);
    Input::InjectTouchUp(3, kCentre + Vec2(-40, 20));
    Step();
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
    EXPECT_EQ(j->handle->anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(j->activePointerId(), -1);
}

TEST_F(JoystickTest, OnlyTheFingerThatPressedDrivesTheStick) {
    Joystick* j = MakeJoystick();
    Input::InjectTouchDown(1, kCentre + Vec2(50, 0));
    Step();
    Input::InjectTouchDown(2, kCentre + Vec2(0, 80));  // a second thumb on the same pad
    Step();
    // If this finger were followed, the value would turn to (0, -0.9).
    Input::InjectTouchMove(2, kCentre + Vec2(0, -90));
    Step();
    EXPECT_NEAR(j->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(j->Vertical(), 0.0f, 1e-4f);
    Input::InjectTouchUp(2, kCentre);
    Step();
    EXPECT_NEAR(j->Horizontal(), 0.5f, 1e-4f) << "the other finger's release leaves the stick alone";
    Input::InjectTouchUp(1, kCentre);
    Step();
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
}

TEST_F(JoystickTest, FloatingRingAppearsUnderTheFingerAndHidesAtRelease) {
    Joystick* j = MakeJoystick(Joystick::JoystickType::Floating);
    EXPECT_FALSE(j->background->gameObject().activeSelf());
    // The press is at (280, 210), off the ring's resting centre but still inside the area.
    const Vec2 press = kCentre + Vec2(-120, -90);
    Input::InjectTouchDown(1, press);
    Step();
    ASSERT_TRUE(j->background->gameObject().activeSelf());
    const Rect ring = j->background->worldRect();
    EXPECT_NEAR(ring.center().x, press.x, 1e-3f);
    EXPECT_NEAR(ring.center().y, press.y, 1e-3f);
    // The ring is centred on the finger, so the press itself gives no tilt; the 70 pixels moved
    // next count from there.
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
    Input::InjectTouchMove(1, press + Vec2(0, 70));
    Step();
    EXPECT_NEAR(j->Vertical(), 0.7f, 1e-4f);
    Input::InjectTouchUp(1, press);
    Step();
    EXPECT_FALSE(j->background->gameObject().activeSelf());
}

TEST_F(JoystickTest, DynamicRingFollowsAFingerPullingPastTheThreshold) {
    Joystick* j = MakeJoystick(Joystick::JoystickType::Dynamic);
    Input::InjectTouchDown(1, kCentre);
    Step();
    Input::InjectTouchMove(1, kCentre + Vec2(150, 0));  // 1.5 radii out
    Step();
    EXPECT_NEAR(j->Horizontal(), 1.0f, 1e-4f);
    // The finger is 50 pixels past the 100 pixel radius, so the ring's centre moves by that excess
    // to x = 450 and the value stays at full tilt.
    EXPECT_NEAR(j->background->worldRect().center().x, kCentre.x + 50, 1e-3f);
}

TEST_F(JoystickTest, TouchesOutsideTheAreaDoNothing) {
    Joystick* j = MakeJoystick();
    Tap({20, 20});
    EXPECT_EQ(j->Direction(), Vec2(0, 0));
    EXPECT_EQ(j->activePointerId(), -1);
}

}  // namespace
