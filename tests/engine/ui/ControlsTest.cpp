/*
 * Drives the interactive widgets with injected touches, keys and text, and checks their values,
 * their visuals and the change events they raise. Most widgets are built on an inactive object,
 * given their references and settings, and then activated, so that they wake up fully wired. Input
 * is queued first and takes effect in the following Step. Positions are given relative to the
 * canvas centre, which is the screen point (400, 300), so a widget at (100, 0) is tapped at (500,
 * 300).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class ControlsTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvas();
        // One canvas unit is one pixel, which lets the tests work out touch points and drag
        // distances directly from the rect sizes.
        canvas_->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    // Toggles are made with their object inactive, wired, then woken, as a scene load does.
    Toggle* MakeToggle(const std::string& name, Vec2 pos, bool on, ToggleGroup* group) {
        RectTransform* rt = MakeRect(name, *canvas_, pos, {40, 40});
        rt->gameObject().SetActive(false);
        Add<Image>(rt);
        auto* t = Add<Toggle>(rt);
        t->isOn = on;
        t->group = group;
        RectTransform* check = MakeRect("Checkmark", *rt, {0, 0}, {20, 20});
        t->graphic = Add<Image>(check);
        // Activation comes last: the toggle wakes with its state, group and checkmark already set,
        // so the checkmark's first tint matches isOn.
        rt->gameObject().SetActive(true);
        return t;
    }
    Canvas* canvas_ = nullptr;
    // Keeps the handles from AddListener for the length of the test instead of dropping them at
    // the end of the statement.
    std::vector<Subscription> subs_;
};

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    Toggle* t = MakeToggle("T", {0, 0}, false, nullptr);
    std::vector<bool> seen;
    subs_.push_back(t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); }));
    // The checkmark is shown and hidden through the alpha of its tint; its object stays active.
    EXPECT_EQ(t->graphic->tint().a, 0.0f);
    Tap({400, 300});
    EXPECT_TRUE(t->isOn);
    EXPECT_EQ(t->graphic->tint().a, 1.0f);
    // Changes the state without an event. The list at the end therefore holds two entries, from
    // the tap and from SetIsOn, and no false between them.
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->isOn);
    t->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(ControlsTest, GroupKeepsExactlyOneToggleOn) {
    RectTransform* grt = MakeRect("Group", *canvas_);
    auto* group = Add<ToggleGroup>(grt);
    Toggle* a = MakeToggle("A", {-100, 0}, true, group);
    // A and B both start on, which the group has to reduce to one. The test does not fix which of
    // them stays.
    Toggle* b = MakeToggle("B", {0, 0}, true, group);
    Toggle* c = MakeToggle("C", {100, 0}, false, group);
    Step();
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    int changes = 0;
    subs_.push_back(a->onValueChanged.AddListener([&](bool) { ++changes; }));
    subs_.push_back(c->onValueChanged.AddListener([&](bool) { ++changes; }));
    Tap({500, 300});  // C
    EXPECT_TRUE(c->isOn);
    EXPECT_FALSE(a->isOn);
    EXPECT_FALSE(b->isOn);
    Tap({500, 300});  // C again: the last one on stays on, with no change reported
    EXPECT_TRUE(c->isOn);
    // Compares the whole list, so a second toggle left on would fail as well.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{c}));
    // From here on the group accepts having none on, so the same tap that had no effect before now
    // switches C off.
    group->allowSwitchOff = true;
    Tap({500, 300});
    EXPECT_FALSE(c->isOn);
    EXPECT_FALSE(group->AnyTogglesOn());
    // C reports twice, once on and once off. A adds one more if it was the toggle kept on at the
    // start, hence a lower bound and not an exact count.
    EXPECT_GE(changes, 2);
}

TEST_F(ControlsTest, GroupWithNoneOnSwitchesTheFirstOn) {
    RectTransform* grt = MakeRect("Group", *canvas_);
    grt->gameObject().SetActive(false);
    auto* group = Add<ToggleGroup>(grt);
    grt->gameObject().SetActive(true);
    // Neither toggle starts on, and the group was not told to allow that. A is made first and is
    // the one expected to be switched on.
    Toggle* a = MakeToggle("A", {-100, 0}, false, group);
    Toggle* b = MakeToggle("B", {0, 0}, false, group);
    Step();
    EXPECT_TRUE(a->isOn);
    EXPECT_FALSE(b->isOn);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndMovesFillAndHandle) {
    RectTransform* rt = MakeRect("Slider", *canvas_, {0, 0}, {200, 20});  // x 300..500
    rt->gameObject().SetActive(false);
    Add<Image>(rt);
    auto* s = Add<Slider>(rt);
    RectTransform* fillArea = MakeRect("Fill Area", *rt, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // Both anchors start at x 0 and the size is zero, so the fill has no width of its own. The
    // slider widens it by moving anchorMax.x.
    RectTransform* fill = MakeRect("Fill", *fillArea, {0, 0}, {0, 0}, {0, 0}, {0, 1});
    Add<Image>(fill);
    RectTransform* slideArea = MakeRect("Handle Slide Area", *rt, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    RectTransform* handle = MakeRect("Handle", *slideArea, {0, 0}, {20, 0});
    // Keeps the handle out of hit testing, so it does not take a press in place of the graphics
    // beneath it.
    Add<Image>(handle)->raycastTarget = false;
    s->fillRect = fill;
    s->handleRect = handle;
    s->minValue = 0;
    s->maxValue = 10;
    rt->gameObject().SetActive(true);
    std::vector<float> seen;
    subs_.push_back(s->onValueChanged.AddListener([&](float v) { seen.push_back(v); }));

    Input::InjectTouchDown(1, {350, 300});
    Step();
    // The press is 50 pixels into a track of 200, a quarter of the range from 0 to 10.
    EXPECT_NEAR(s->value, 2.5f, 1e-4f);
    Input::InjectTouchMove(1, {352, 300});  // no drag threshold for sliders
    Step();
    // 52 / 200 * 10 = 2.6, so a move of two pixels already counts.
    EXPECT_NEAR(s->value, 2.6f, 1e-4f);
    // Far past the right end at 500: the drag goes on outside the rect and the value stops at the
    // maximum.
    Input::InjectTouchMove(1, {900, 300});
    Step();
    EXPECT_EQ(s->value, 10.0f);
    Input::InjectTouchUp(1, {900, 300});
    Step();
    EXPECT_EQ(fill->anchorMax.x, 1.0f);
    EXPECT_EQ(handle->anchorMin.x, 1.0f);

    s->wholeNumbers = true;
    s->SetValue(3.4f);
    // Whole numbers round the value on its way in, so 3.4 is stored and reported as 3.
    EXPECT_EQ(s->value, 3.0f);
    s->SetValueWithoutNotify(7);
    EXPECT_NEAR(fill->anchorMax.x, 0.7f, 1e-5f);
    // 0.7 of the 200 pixel track is 140, measured from its left end at x 300.
    EXPECT_NEAR(handle->worldRect().center().x, 300 + 140, 1e-3f);
    EXPECT_EQ(seen.back(), 3.0f) << "SetValueWithoutNotify raised nothing";
    // Below minValue, so it is clamped to 0.
    s->SetValue(-5);
    EXPECT_EQ(s->value, 0.0f);
}

TEST_F(ControlsTest, DropdownOpensAListAndPicksAnOption) {
    RectTransform* rt = MakeRect("Dropdown", *canvas_, {0, 100}, {160, 30});
    rt->gameObject().SetActive(false);
    Add<Image>(rt);
    auto* d = Add<Dropdown>(rt);
    auto* caption = Add<Text>(MakeRect("Label", *rt, {0, 0}, {0, 0}, {0, 0}, {1, 1}));
    d->captionText = caption;
    d->options = {"Türkçe", "English", "Deutsch"};
    rt->gameObject().SetActive(true);
    // -1 is no option index, so a later 2 can only come from the listener.
    int picked = -1;
    subs_.push_back(d->onValueChanged.AddListener([&](int v) { picked = v; }));
    // Waking up is enough to show option 0 in the caption; no value was set.
    EXPECT_EQ(caption->text, "Türkçe");

    Tap({400, 400});
    ASSERT_TRUE(d->IsExpanded());
    std::vector<GameObject*> items = d->ItemObjects();
    ASSERT_EQ(items.size(), 3u);
    auto* itemRect = RectTransform::Find(*items[2]);
    // Gives the newly opened list a frame to be laid out before the item's centre is read as the
    // tap position.
    Step();
    Tap(itemRect->worldRect().center());
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(d->value, 2);
    EXPECT_EQ(caption->text, "Deutsch");
    EXPECT_FALSE(d->IsExpanded());
    Step();
    // Opened again, a click elsewhere closes it without a change.
    Tap({400, 400});
    ASSERT_TRUE(d->IsExpanded());
    // A point near the screen corner, away from both the dropdown and its list.
    Tap({20, 20});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value, 2);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWithinItsLimits) {
    RectTransform* rt = MakeRect("Input", *canvas_, {0, 0}, {200, 30});
    rt->gameObject().SetActive(false);
    Add<Image>(rt);
    auto* field = Add<InputField>(rt);
    auto* label = Add<Text>(MakeRect("Text", *rt, {0, 0}, {0, 0}, {0, 0}, {1, 1}));
    auto* placeholder = Add<Text>(MakeRect("Placeholder", *rt, {0, 0}, {0, 0}, {0, 0}, {1, 1}));
    placeholder->text = "Adın";
    field->textComponent = label;
    field->placeholder = placeholder;
    field->characterLimit = 5;
    rt->gameObject().SetActive(true);
    std::vector<std::string> ended;
    subs_.push_back(field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); }));
    EXPECT_TRUE(placeholder->enabled());

    EventSystem::InjectText("ignored");  // nothing is focused yet
    Tap({400, 300});
    EXPECT_TRUE(field->isFocused());
    EventSystem::InjectText("Işıklı");
    Step();
    // The sixth character is cut. The five that stay take seven bytes in UTF-8, as two of them
    // need two bytes each; a limit of five bytes would have left "Işı".
    EXPECT_EQ(field->text, "Işıkl") << "five characters, not five bytes";
    Input::InjectKey(KeyCode::Backspace, true);
    Step();
    // Released again after the frame that saw the press, so that one character is removed and the
    // key does not stay down.
    Input::InjectKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->text, "Işık");
    // A prefix test: rfind from position 0 gives 0 when the label starts with the text. While the
    // field has focus the label may show something after it; once editing has ended the label must
    // match exactly.
    EXPECT_EQ(label->text.rfind("Işık", 0), 0u);
    // Return ends the edit, which drops the focus and raises onEndEdit once with the final text.
    Input::InjectKey(KeyCode::Return, true);
    Step();
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Işık"}));
    EXPECT_EQ(label->text, "Işık");

    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText("-12a3-4");
    // The leading minus stays, while the letter and the second minus are dropped. The result has
    // five characters, which just fits the limit set earlier.
    EXPECT_EQ(field->text, "-1234");
}

TEST_F(ControlsTest, ScrollListDragsClampedAndClipsItsRows) {
    RectTransform* view = MakeRect("Scroll View", *canvas_, {0, 0}, {200, 100});  // y 250..350
    view->gameObject().SetActive(false);
    Add<Image>(view);
    Add<RectMask2D>(view);
    auto* scroll = Add<ScrollRect>(view);
    // Stretched across the view's width and pinned to its top edge by anchor and pivot.
    // anchoredPosition.y is thus 0 at the top of the list and grows as the content moves up.
    RectTransform* content = MakeRect("Content", *view, {0, 0}, {0, 300}, {0, 1}, {1, 1}, {0.5f, 1});
    auto* vlg = Add<VerticalLayoutGroup>(content);
    // With both height options off the rows keep their 50 units, and six of them fill the content
    // height of 300 exactly.
    vlg->childForceExpandHeight = false;
    vlg->childControlHeight = false;
    for (int i = 0; i < 6; ++i)
        Add<Image>(MakeRect("Row" + std::to_string(i), *content, {0, 0}, {0, 50}));
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    view->gameObject().SetActive(true);
    Step();
    // Rows 0 and 1 show; the other four are clipped away entirely.
    EXPECT_EQ(canvas_->drawnGraphicCount(), 1 + 2);

    Input::InjectTouchDown(1, {400, 260});
    Step();
    // Eight moves of 10 pixels, one per frame, from 260 to 340. Of the 80 pixels travelled, 10 go
    // to the drag threshold and 70 move the content.
    for (float y = 270; y <= 340; y += 10) {
        Input::InjectTouchMove(1, {400, y});
        Step();
    }
    EXPECT_NEAR(content->anchoredPosition.y, 70, 1e-3f) << "the first 10 px start the drag";
    Input::InjectTouchMove(1, {400, 900});
    Step();
    // The furthest offset is the content height less the view height, 300 - 100 = 200.
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f) << "clamped at the last row";
    Input::InjectTouchUp(1, {400, 900});
    Step();
    // The normalized position runs the other way from the offset: 0 is the bottom of the list and
    // 1 the top.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

}  // namespace
