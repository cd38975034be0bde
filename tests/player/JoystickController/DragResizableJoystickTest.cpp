/*
 * Checks that a joystick widget can be placed, scaled, dragged and stored, and that unusable
 * stored numbers cannot lose it. Prefs are filled first where a test needs them, then Make builds
 * the widget under a shared canvas, and the results are read back from its rect and local scale.
 * Drags are played as injected touches, each followed by a Step so that the frame handles it. Save
 * closes the loop: what it writes must be what the next widget made starts from.
 */
#include "player/JoystickController/DragResizableJoystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class DragResize : public PlayerTest {
protected:
    // A 200 x 200 widget whose designed place is 100 canvas units left of the screen's centre.
    DragResizableJoystick* Make() {
        // The canvas is built on the first call only, so a second Make in the same test puts its
        // widget under the same parent.
        if (!hud) {
            GameObject* hudGo = GameObject::Create("HUD");
            RectTransform::Of(*hudGo);
            hud = hudGo->AddComponent<Canvas>();
            hud->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
        }
        GameObject* go = GameObject::Create("MoveStick", &hud->transform());
        // The object stays inactive until its rect, Image and widget are all in place, so
        // activation meets a finished object with the designed place already set.
        go->SetActive(false);
        RectTransform* rt = RectTransform::Of(*go);
        rt->anchoredPosition = {-100, 0};
        rt->sizeDelta = {200, 200};
        go->AddComponent<Image>();
        auto* widget = go->AddComponent<DragResizableJoystick>();
        go->SetActive(true);
        return widget;
    }
    Canvas* hud = nullptr;
};

struct StoredCase {
    const char* name;
    float x, y, scale;
    Vec2 expectedPosition;
    float expectedScale;
};

class StoredPlace : public DragResize, public ::testing::WithParamInterface<StoredCase> {};

// Prefs are written before Make because the checks follow it without a Step. Each number is judged
// alone: in MixedKeepsTheGoodOne x stays 25, while the NaN y falls back to the designed 0. With an
// 800 x 600 canvas and positions counted from its centre, x runs from -400 to 400, so 2000 becomes
// 400.
TEST_P(StoredPlace, IsUsedOnlyWhenItIsANumberAndNeverShrinksBelowAQuarter) {
    const StoredCase& c = GetParam();
    Prefs::SetFloat("joystickPosX", c.x);
    Prefs::SetFloat("joystickPosY", c.y);
    Prefs::SetFloat("joystickScale", c.scale);
    DragResizableJoystick* w = Make();
    EXPECT_EQ(w->rectTransform->anchoredPosition, c.expectedPosition);
    EXPECT_EQ(w->transform().localScale(), Vec3(c.expectedScale));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, StoredPlace, ::testing::Values(
    StoredCase{"GoodValues",        30, -40, 1.5f,  {30, -40},  1.5f},
    StoredCase{"NotANumber",        kNaN, kNaN, kNaN, {-100, 0}, 1.0f},
    StoredCase{"Infinite",          kInf, -kInf, kInf, {-100, 0}, 1.0f},
    StoredCase{"MixedKeepsTheGoodOne", 25, kNaN, 0.5f, {25, 0},  0.5f},
    StoredCase{"TinyScale",         0, 0, 0.1f,   {0, 0},     0.25f},
    StoredCase{"NegativeScale",     0, 0, -2.0f,  {0, 0},     0.25f},
    // 800 x 600 canvas: the pivot is kept on the screen.
    StoredCase{"OffTheRightEdge",   2000, 50, 1.0f, {400, 50},  1.0f},
    StoredCase{"OffTheBottomLeft",  -900, -700, 1.0f, {-400, -300}, 1.0f}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DragResize, NothingStoredKeepsTheDesignedPlaceAndSize) {
    DragResizableJoystick* w = Make();
    EXPECT_EQ(w->rectTransform->anchoredPosition, Vec2(-100, 0));
    EXPECT_EQ(w->transform().localScale(), Vec3(1.0f));
}

TEST_F(DragResize, DraggingDoesNothingUntilEnabled) {
    DragResizableJoystick* w = Make();
    // The widget's centre in screen pixels: 400 - 100 across and 300 up.
    Input::InjectTouchDown(1, {300, 300});
    Step();
    Input::InjectTouchMove(1, {350, 320});
    Step();
    EXPECT_EQ(w->rectTransform->anchoredPosition, Vec2(-100, 0));
    // The finger is lifted before dragging is enabled, so the drag below starts from a fresh
    // touch.
    Input::InjectTouchUp(1, {350, 320});
    Step();
    w->EnableDragging(true);
    Input::InjectTouchDown(1, {320, 310});  // 20, 10 from the widget's centre
    Step();
    // The finger moves by 50, -20, which takes the widget from -100, 0 to -50, -20.
    Input::InjectTouchMove(1, {370, 290});
    Step();
    EXPECT_NEAR(w->rectTransform->anchoredPosition.x, -50.0f, 1e-3f) << "the grab point follows the finger";
    EXPECT_NEAR(w->rectTransform->anchoredPosition.y, -20.0f, 1e-3f);
}

class ScaledDrag : public DragResize, public ::testing::WithParamInterface<float> {};

// A scaled widget follows the finger from where it was grabbed: no jump on the first drag.
TEST_P(ScaledDrag, FollowsTheGrabPointWithoutAJump) {
    DragResizableJoystick* w = Make();
    w->SetScale(GetParam());
    w->EnableDragging(true);
    Input::InjectTouchDown(1, {340, 320});  // 40, 20 from the widget's centre
    Step();
    // A move of 20, 10 must give -80, 10 at every scale. At scale 2 the 40 pixel grab offset is
    // only 20 of the widget's own units, so mixing the two would show here as a jump.
    Input::InjectTouchMove(1, {360, 330});
    Step();
    EXPECT_NEAR(w->rectTransform->anchoredPosition.x, -80.0f, 1e-3f) << "the first drag moves only as far";
    EXPECT_NEAR(w->rectTransform->anchoredPosition.y, 10.0f, 1e-3f);
    // Counted from the touch down, the finger has now gone 100, -70, so the widget ends at 0, -70.
    Input::InjectTouchMove(1, {440, 250});
    Step();
    EXPECT_NEAR(w->rectTransform->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(w->rectTransform->anchoredPosition.y, -70.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledDrag, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Test names may hold no dot, so the scale is multiplied by ten: 1.5
                             // becomes Scale15.
                             return "Scale" + std::to_string(static_cast<int>(info.param * 10));
                         });

TEST_F(DragResize, SaveFlushesAndTheNextWidgetReappearsThereAtThatSize) {
    DragResizableJoystick* w = Make();
    // These values and 1.75 are exact in binary floating point, so the restored ones can be
    // compared with EXPECT_EQ.
    w->rectTransform->anchoredPosition = {12.5f, -7.0f};
    w->SetScale(1.75f);
    PrefsJournal journal;
    w->Save();
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set joystickPosX", "set joystickPosY",
                                                           "set joystickScale", "save"}));
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    Destroy(&w->gameObject());
    Step();
    DragResizableJoystick* again = Make();
    EXPECT_EQ(again->rectTransform->anchoredPosition, Vec2(12.5f, -7.0f));
    EXPECT_EQ(again->transform().localScale(), Vec3(1.75f));
}

TEST_F(DragResize, SetScaleIgnoresNonNumbersAndKeepsAQuarterAtLeast) {
    DragResizableJoystick* w = Make();
    w->SetScale(kNaN);
    EXPECT_EQ(w->transform().localScale(), Vec3(1.0f));
    w->SetScale(0.05f);
    EXPECT_EQ(w->transform().localScale(), Vec3(0.25f));
}

}  // namespace
