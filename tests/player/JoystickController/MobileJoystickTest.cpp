/*
 * Presses, drags and lifts touches on an on-screen stick and checks the deflection it reports,
 * where its knob sits and how it scales. Touch steps one frame after each injected event, so the
 * stick has handled it before the test reads a value. Deflection is the finger's offset divided by
 * the radius, held within a circle of 1. The finger that pressed first owns the stick until it
 * lifts, which brings the stick back to rest.
 */
#include "player/JoystickController/MobileJoystick.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/ui/EventSystem.h"
#include "support/CaseName.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

// A 200 x 200 base centred at (400, 300) with a 60 x 60 knob, radius 100, on an 800 x 600 canvas.
class Mobile : public PlayerTest {
protected:
    MobileJoystick* Build(float startScale = 1.0f) {
        GameObject* hud = GameObject::Create("HUD");
        RectTransform::Of(*hud);
        canvas = hud->AddComponent<Canvas>();
        canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
        GameObject* base = GameObject::Create("LookStick", &hud->transform());
        // The start scale applies at creation, so the object stays inactive until radius, dead
        // zone and scale are set.
        base->SetActive(false);
        bg = RectTransform::Of(*base);
        bg->sizeDelta = {200, 200};
        base->AddComponent<Image>();
        GameObject* knobGo = GameObject::Create("Knob", &base->transform());
        knob = RectTransform::Of(*knobGo);
        knob->sizeDelta = {60, 60};
        knobGo->AddComponent<Image>()->raycastTarget = false;
        stick = base->AddComponent<MobileJoystick>();
        stick->radius = 100;
        stick->deadZone = 0.06f;
        stick->startScale = startScale;
        base->SetActive(true);
        return stick;
    }
    // A finger has to be pressed with down = true before it can be dragged with false.
    void Touch(int finger, Vec2 p, bool down) {
        if (down) {
            Input::InjectTouchDown(finger, p);
        } else {
            Input::InjectTouchMove(finger, p);
        }
        Step();
    }

    static constexpr Vec2 kCentre{400, 300};
    Canvas* canvas = nullptr;
    RectTransform* bg = nullptr;
    RectTransform* knob = nullptr;
    MobileJoystick* stick = nullptr;
};

TEST_F(Mobile, DefaultsToItsOwnRectangleAndFirstChild) {
    Build();
    // Build sets none of these three references, so the stick has to find them by itself.
    EXPECT_EQ(stick->background.Get(), bg);
    EXPECT_EQ(stick->handle.Get(), knob);
    EXPECT_EQ(stick->_canvas.Get(), canvas);
}

TEST_F(Mobile, DeflectionIsTheOffsetInRadiiAndTheKnobShowsSixTenths) {
    Build();
    Touch(2, kCentre + Vec2(30, 0), true);
    EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-5f) << "a press deflects at once";
    Touch(2, kCentre + Vec2(60, -80), false);
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), -0.8f, 1e-5f);
    // The offset (60, -80) is exactly 100 long, so nothing is clamped. The knob covers 0.6 of it:
    // 36 and -48.
    EXPECT_NEAR(knob->anchoredPosition.x, 36.0f, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.y, -48.0f, 1e-3f);
    Touch(2, kCentre + Vec2(0, 250), false);
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f) << "clamped to the circle";
    // 5 / 100 = 0.05 is below the dead zone of 0.06.
    Touch(2, kCentre + Vec2(5, 0), false);
    EXPECT_EQ(stick->Direction(), Vec2(0.0f)) << "inside the dead zone";
    // Lifting half a radius off centre shows that the release itself resets the stick, not the
    // finger's last position.
    Input::InjectTouchUp(2, kCentre + Vec2(50, 0));
    Step();
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    EXPECT_EQ(knob->anchoredPosition, Vec2(0.0f));
    EXPECT_EQ(stick->_pointerId, -1);
}

struct RimCase {
    const char* name;
    float canvasScale;
    float widgetScale;
};

class MobileRim : public Mobile, public ::testing::WithParamInterface<RimCase> {};

// A finger on the visible rim of the base reads a full deflection whatever the canvas's scale (it
// follows the screen on phones) and the widget's own scale; half way reads a half.
TEST_P(MobileRim, ReadsFullDeflectionOnTheVisibleRim) {
    const RimCase& c = GetParam();
    Build();
    canvas->scaleFactor = c.canvasScale;
    stick->SetScale(c.widgetScale);
    // Lets the new scales settle before the corners are measured.
    Step();
    const std::array<Vec2, 4> corners = bg->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their mean is the centre; 0 and 3 span the width. With both
    // scales at 1.5 the base is 200 * 1.5 * 1.5 = 450 pixels wide and the rim lies 225 from the
    // centre.
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const float rim = (corners[3].x - corners[0].x) * 0.5f;  // the base is 2 radii wide
    Touch(3, centre + Vec2(rim * 0.5f, 0), true);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3f);
    Touch(3, centre + Vec2(0, -rim), false);
    EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-3f);
    EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, MobileRim,
                         ::testing::Values(RimCase{"Plain", 1.0f, 1.0f}, RimCase{"Canvas2", 2.0f, 1.0f},
                                           RimCase{"Canvas15Widget15", 1.5f, 1.5f},
                                           RimCase{"Widget2", 1.0f, 2.0f}, RimCase{"Canvas05", 0.5f, 1.0f}),
                         testsupport::CaseName());

TEST_F(Mobile, HorizontalOnlyReportsNoVerticalEver) {
    Build();
    stick->axisOptions = MobileJoystick::AxisOptions::Horizontal;
    // The offset is about 81 pixels long, inside the radius, so the expected 0.4 is simply 40 /
    // 100.
    Touch(1, kCentre + Vec2(40, 70), true);
    EXPECT_NEAR(stick->Horizontal(), 0.4f, 1e-5f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(Mobile, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    Build();
    Touch(1, kCentre + Vec2(50, 0), true);
    // Pressed on the opposite side, so a takeover would turn the reading from 0.5 to -0.5.
    Touch(2, kCentre + Vec2(-50, 0), true);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
    EXPECT_EQ(stick->_pointerId, 1);
    Input::InjectTouchUp(1, kCentre);
    Step();
    // Finger 2 is still down at this point. Owning the stick takes a new press, not just a finger
    // that is already there.
    EXPECT_EQ(stick->Horizontal(), 0.0f) << "the other finger's drag does not take it over";
}

TEST_F(Mobile, DynamicCentreMovesTheBaseUnderTheFingerAndBack) {
    Build();
    stick->dynamicCenter = true;
    // The usual base reaches 100 pixels from its centre, so it is widened for a press 120 pixels
    // out to land on it.
    bg->sizeDelta = {400, 400};
    Touch(1, kCentre + Vec2(120, 40), true);
    EXPECT_NEAR(bg->anchoredPosition.x, 120.0f, 1e-3f);
    EXPECT_NEAR(bg->anchoredPosition.y, 40.0f, 1e-3f);
    // The base's centre is now under the finger, so the offset, and with it the deflection, is
    // zero.
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    Input::InjectTouchUp(1, kCentre);
    Step();
    EXPECT_EQ(bg->anchoredPosition, Vec2(0.0f));
}

TEST_F(Mobile, SetScaleScalesTheBaseRadiusNotTheLastOne) {
    Build();
    stick->SetScale(2.0f);
    stick->SetScale(2.0f);
    EXPECT_EQ(bg->transform().localScale(), Vec3(2.0f));
    EXPECT_EQ(knob->transform().localScale(), Vec3(2.0f));
    EXPECT_FLOAT_EQ(stick->radius, 200.0f) << "twice the radius from creation, not four times";
    // A scale of 0.1 is raised to 0.25, which gives a radius of 100 * 0.25 = 25.
    stick->SetScale(0.1f);
    EXPECT_EQ(bg->transform().localScale(), Vec3(0.25f));
    EXPECT_FLOAT_EQ(stick->radius, 25.0f);
}

TEST_F(Mobile, StartScaleAppliesOnceAtCreation) {
    Build(1.5f);
    EXPECT_EQ(bg->transform().localScale(), Vec3(1.5f));
    // 100 * 1.5 = 150; applying the scale a second time on top would give 225.
    EXPECT_FLOAT_EQ(stick->radius, 150.0f);
}

}  // namespace
