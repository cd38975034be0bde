/*
 * Checks how touches and keys become events on UI objects: who is hit, in which order handlers
 * run, and how groups, masks and interactability change the result. Buttons count their clicks
 * through a listener, while a probe component writes down each pointer event as text so that whole
 * sequences can be compared. Tests inject input, run Step to have it processed, and then look at
 * the counters, the recorded events or the event system's own queries. The final test presses
 * buttons by name through a scripted timeline instead of by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputTimeline.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Records every pointer event it receives, with the finger that sent it.
class PointerProbe final : public Behaviour,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    // Entries are the event name followed by the pointer id, such as "down1". Comparing the full
    // list checks order and also that nothing extra arrived.
    std::vector<std::string> events;
    void Note(const char* what, const PointerEventData& e) {
        events.push_back(std::string(what) + std::to_string(e.pointerId));
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

class EventSystemTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvas();
        // Keeps canvas units equal to pixels, so an offset from the canvas centre can be added
        // directly to (400, 300).
        canvas_->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    // A clickable image with a button counting its clicks.
    Button* MakeButton(const std::string& name, Component& parent, Vec2 pos, Vec2 size, int& clicks) {
        RectTransform* rt = MakeRect(name, parent, pos, size);
        Add<Image>(rt);
        auto* b = Add<Button>(rt);
        // The counter is captured by reference and must still exist whenever the button is
        // clicked. Several buttons may share one counter.
        subs_.push_back(b->onClick.AddListener([&clicks] { ++clicks; }));
        return b;
    }
    Canvas* canvas_ = nullptr;
    std::vector<Subscription> subs_;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostTargetOnly) {
    int below = 0, above = 0;
    MakeButton("Below", *canvas_, {0, 0}, {200, 200}, below);
    MakeButton("Above", *canvas_, {0, 0}, {100, 100}, above);  // later sibling draws on top
    Tap({400, 300});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // x 480 is outside the upper button, which spans 350 to 450, but inside the lower one, which
    // spans 300 to 500.
    Tap({400 + 80, 300});  // only the larger button is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, RaycastAllListsTargetsTopmostFirstAcrossCanvases) {
    int n = 0;
    MakeButton("Low", *canvas_, {0, 0}, {300, 300}, n);
    MakeButton("High", *canvas_, {0, 0}, {200, 200}, n);
    Canvas* overlay = MakeCanvas("Overlay");
    overlay->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // The higher sorting order puts this canvas in front of the first one, so its popup leads the
    // list. Within one canvas the later sibling comes first.
    overlay->sortingOrder = 5;
    MakeButton("Popup", *overlay, {0, 0}, {50, 50}, n);
    Step();
    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::RaycastAll({400, 300}))
        names.push_back(r.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Popup", "High", "Low"}));
    // The largest button covers x 250 to 550 and y 150 to 450, so this point hits nothing.
    EXPECT_TRUE(EventSystem::RaycastAll({10, 10}).empty());
}

TEST_F(EventSystemTest, EachFingerDrivesItsOwnPress) {
    RectTransform* left = MakeRect("Left", *canvas_, {-200, 0}, {100, 100});
    Add<Image>(left);
    auto* probeL = Add<PointerProbe>(left);
    RectTransform* right = MakeRect("Right", *canvas_, {200, 0}, {100, 100});
    Add<Image>(right);
    auto* probeR = Add<PointerProbe>(right);

    // Both fingers go down before the same Step, so one frame has to start two separate presses.
    Input::InjectTouchDown(1, {200, 300});
    Input::InjectTouchDown(2, {600, 300});
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(2));
    // No finger 3 has touched the screen, and an unknown id answers false.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    Input::InjectTouchUp(2, {600, 300});
    Step();
    // Finger 1 slides off its button and lifts outside: no click for it.
    Input::InjectTouchMove(1, {300, 300});
    Step();
    Input::InjectTouchUp(1, {300, 300});
    Step();
    // A lifted finger is no longer over anything, so the exit follows the click.
    EXPECT_EQ(probeR->events, (std::vector<std::string>{"enter2", "down2", "up2", "click2", "exit2"}));
    // Moving from x 200 to 300 leaves the rect, whose right edge is 250, and also passes the drag
    // threshold. The exit comes first, yet the drag still goes to the object that was pressed, up
    // to its end after the release.
    EXPECT_EQ(probeL->events,
              (std::vector<std::string>{"enter1", "down1", "exit1", "begin1", "drag1", "up1", "end1"}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, DragBeginsAfterTheThresholdAndEndsAtRelease) {
    RectTransform* rt = MakeRect("Pad", *canvas_, {0, 0}, {300, 300});
    Add<Image>(rt);
    auto* probe = Add<PointerProbe>(rt);
    Input::InjectTouchDown(4, {400, 300});
    Step();
    Input::InjectTouchMove(4, {405, 300});  // under the 10 px threshold
    Step();
    // 20 pixels from the press point, so the drag begins; the same frame delivers both the begin
    // event and the first drag event.
    Input::InjectTouchMove(4, {420, 300});
    Step();
    Input::InjectTouchMove(4, {430, 310});
    Step();
    Input::InjectTouchUp(4, {430, 310});
    Step();
    // The 5 pixel move left no entry. The finger lifts over the object it pressed, so a click
    // arrives in spite of the drag, between the up and end events.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter4", "down4", "begin4", "drag4", "drag4", "up4",
                                                       "click4", "end4", "exit4"}));
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsLetsTouchesThrough) {
    int back = 0, front = 0;
    MakeButton("Back", *canvas_, {0, 0}, {300, 300}, back);
    // The overlay has no graphic of its own. What can cover the button behind is the front button,
    // which is subject to the overlay's group.
    RectTransform* overlay = MakeRect("Overlay", *canvas_, {0, 0}, {300, 300});
    auto* group = Add<CanvasGroup>(overlay);
    MakeButton("Front", *overlay, {0, 0}, {300, 300}, front);

    group->blocksRaycasts = false;
    // With raycasts not blocked, the front button is passed over as a target and the tap reaches
    // the one behind it.
    Tap({400, 300});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 1);

    // A child group that ignores its parents blocks again.
    group->blocksRaycasts = true;
    group->interactable = false;
    // Now the front button is hit again but may not react. The count of 1 for the back button is
    // left from the first tap.
    Tap({400, 300});
    EXPECT_EQ(front, 0) << "a group that is not interactable disables its buttons";
    EXPECT_EQ(back, 1) << "and still blocks the button behind";
}

TEST_F(EventSystemTest, NonInteractableButtonIgnoresClicksAndTintsDisabled) {
    int clicks = 0;
    Button* b = MakeButton("B", *canvas_, {0, 0}, {100, 100}, clicks);
    b->interactable = false;
    Tap({400, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    b->interactable = true;
    // Enough frames for the tint to finish fading from the disabled colour, since the next line
    // compares it exactly.
    Step(10);
    EXPECT_EQ(b->targetGraphic->tint(), b->colors.normalColor);
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressedButtonTintsWithPressedColour) {
    int clicks = 0;
    Button* b = MakeButton("B", *canvas_, {0, 0}, {100, 100}, clicks);
    // No fade, so the pressed colour can be compared exactly after a couple of frames.
    b->colors.fadeDuration = 0;
    b->colors.pressedColor = Color(0.5f, 0.25f, 0.125f, 1);
    Input::InjectTouchDown(1, {400, 300});
    Step();
    Step();
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(b->targetGraphic->tint(), Color(0.5f, 0.25f, 0.125f, 1));
    // The tint reaches the vertices the canvas builds.
    const Vertex2D& v = canvas_->drawList().vertices().front();
    // 0.25 * 255 is 63.75, which has no exact eight-bit value; the tolerance is one step of the
    // channel.
    EXPECT_NEAR(v.color.ToColor().g, 0.25f, 1.0f / 255);  // eight bits a channel
    Input::InjectTouchUp(1, {400, 300});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReturnSubmitsTheSelectedButton) {
    int clicks = 0;
    Button* b = MakeButton("B", *canvas_, {0, 0}, {100, 100}, clicks);
    Input::InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(clicks, 0) << "nothing selected yet";
    // The key has to go up before it can count as a new press. Held down from the first attempt,
    // it would not show that selecting the button made the difference.
    Input::InjectKey(KeyCode::Return, false);
    // Selects from code, without a pointer, so the click counted below comes from the key.
    b->Select();
    Input::InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &b->gameObject());
    Input::InjectKey(KeyCode::Return, false);
    // Pressing empty space clears the selection.
    Tap({20, 20});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, MaskClipsHits) {
    int clicks = 0;
    RectTransform* view = MakeRect("View", *canvas_, {0, 0}, {100, 100});
    Add<RectMask2D>(view);
    // The button spans x 200 to 600, but the mask leaves only 350 to 450 of it. The first tap, at
    // 550, is inside the button and outside the mask; the second, at 440, is inside both.
    MakeButton("Long", *view, {0, 0}, {400, 50}, clicks);
    Tap({400 + 150, 300});
    EXPECT_EQ(clicks, 0) << "the part outside the mask cannot be hit";
    Tap({400 + 40, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DestroyingTheButtonInItsOwnClickIsSafe) {
    int clicks = 0;
    Button* b = MakeButton("B", *canvas_, {0, 0}, {100, 100}, clicks);
    // Runs after the counting listener, while onClick is still being raised. The pointer b is dead
    // from then on, so the test must not use it again.
    subs_.push_back(b->onClick.AddListener([b] { DestroyImmediate(&b->gameObject()); }));
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    // Further frames in which the event system has to cope with its last press target being gone.
    Step(2);
    EXPECT_TRUE(EventSystem::RaycastAll({400, 300}).empty());
}

TEST_F(EventSystemTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    RectTransform* outer = MakeRect("Outer", *canvas_, {0, 0}, {300, 300});
    Add<CanvasGroup>(outer)->alpha = 0.5f;
    RectTransform* inner = MakeRect("Inner", *outer, {0, 0}, {200, 200});
    Add<CanvasGroup>(inner)->alpha = 0.5f;
    RectTransform* image = MakeRect("Image", *inner, {0, 0}, {100, 100});
    // Its own 0.8 times 0.5 from each of the two groups gives a final alpha of 0.2.
    Add<Image>(image)->color = Color(1, 1, 1, 0.8f);
    RectTransform* fresh = MakeRect("Fresh", *inner, {0, 0}, {50, 50});
    auto* own = Add<CanvasGroup>(fresh);
    own->alpha = 0.9f;
    // Cuts the chain here: this image gets 0.9 alone, not 0.9 times the 0.25 from the groups
    // above.
    own->ignoreParentGroups = true;
    Add<Image>(fresh);
    Step();
    const auto& v = canvas_->drawList().vertices();
    // Two quads in hierarchy order: vertices 0 to 3 belong to "Image" and 4 to 7 to "Fresh".
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[0].color.ToColor().a, 0.8f * 0.25f, 1.0f / 255);  // eight bits a channel
    EXPECT_NEAR(v[4].color.ToColor().a, 0.9f, 1.0f / 255);          // eight bits a channel
    // Alpha 0 draws nothing but still takes hits.
    outer->gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    Step();
    // The quad that remains belongs to "Fresh", whose group ignores the outer alpha of 0.
    EXPECT_EQ(canvas_->drawList().vertices().size(), 4u);
    EXPECT_FALSE(EventSystem::RaycastAll({400, 300}).empty());
}

}  // namespace

namespace {

using ScriptedButtonTest = EventSystemTest;

TEST_F(ScriptedButtonTest, TimelineButtonEventsPressButtonsByName) {
    int play = 0, quit = 0;
    MakeButton("PlayButton", *canvas_, {0, 50}, {100, 40}, play);
    Button* q = MakeButton("QuitButton", *canvas_, {0, -50}, {100, 40}, quit);
    // Set up to be refused: the script names this button, but it cannot be pressed.
    q->interactable = false;
    std::string error;
    std::optional<InputTimeline> timeline = ParseInputTimeline(
        R"([{"frame": 0, "type": "button", "name": "PlayButton"},
            {"frame": 1, "type": "button", "name": "QuitButton"},
            {"frame": 2, "type": "button", "name": "Missing"}])",
        error);
    // Stops the test on a parse failure and prints the parser's message, since the timeline is
    // dereferenced below.
    ASSERT_TRUE(timeline) << error;
    LogCapture capture;
    ScriptedInput::Play(*timeline);
    // The events sit on frames 0, 1 and 2, so four steps play them all with one to spare.
    Step(4);
    EXPECT_EQ(play, 1);
    EXPECT_EQ(quit, 0) << "a button that is not interactable cannot be pressed";
    // One report for the disabled button and one for the name that matches no object. A lower
    // bound leaves room for other warnings.
    EXPECT_GE(capture.Count(LogLevel::Warning), 2) << "the two that could not be pressed are reported";
}

}  // namespace
