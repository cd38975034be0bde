/*
 * Tests for four components that move one highlight frame to whichever button was chosen last. The
 * fixture lays out two buttons of different place and size under a tab container, with the frame
 * outside it, and MakeHighlighter wires a highlighter of the requested type and runs its start.
 * The cases then press or tap a button and compare the frame's position, size and sibling index.
 * The sibling index matters because lower siblings are drawn first, which keeps the frame behind
 * its button.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "foundation/UI/AnimatedButtonHighlighter.h"
#include "foundation/UI/ButtonHighlighter.h"
#include "foundation/UI/FixedSizeHighlighter.h"
#include "foundation/UI/FixedSizeHighlighterSafe.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class HighlighterTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvas();
        canvas_->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
        tabs_ = MakeRect("Tabs", *canvas_, {0, 0}, {800, 600});
        // Starts under the canvas and not beside the buttons, so a test can see the highlighter
        // move it.
        frame_ = MakeRect("Frame", *canvas_, {0, 0}, {10, 10});
        Add<Image>(frame_);
        a_ = MakeButton("A", {-200, 100}, {200, 60});
        b_ = MakeButton("B", {150, -50}, {120, 40});
    }
    Button* MakeButton(const std::string& name, Vec2 pos, Vec2 size) {
        RectTransform* rt = MakeRect(name, *tabs_, pos, size);
        Add<Image>(rt);
        return Add<Button>(rt);
    }
    template <class H>
    H* MakeHighlighter() {
        GameObject* go = GameObject::Create("Highlighter");
        // Kept inactive until the references are assigned, so the component does not wake without
        // them.
        go->SetActive(false);
        H* h = go->AddComponent<H>();
        h->redHighlight = frame_;
        // This type takes plain rectangles as targets, while the others take Button components.
        if constexpr (std::is_same_v<H, FixedSizeHighlighter>) {
            h->targets = {RectTransform::Find(a_->gameObject()), RectTransform::Find(b_->gameObject())};
        } else {
            h->buttons = {a_, b_};
        }
        go->SetActive(true);
        Step();  // Start runs before the first frame's updates
        return h;
    }
    int FrameIndex() const { return frame_->transform().GetSiblingIndex(); }
    int IndexOf(Button* b) const { return b->transform().GetSiblingIndex(); }

    Canvas* canvas_ = nullptr;
    RectTransform* tabs_ = nullptr;
    RectTransform* frame_ = nullptr;
    Button* a_ = nullptr;
    Button* b_ = nullptr;
};

TEST_F(HighlighterTest, AnimatedFrameStartsOnTheFirstButtonWithPadding) {
    MakeHighlighter<AnimatedButtonHighlighter>();
    // Button A is 200 by 60 and the padding adds 12 to each dimension, 6 on every side.
    EXPECT_EQ(frame_->sizeDelta, Vec2(212, 72));
    EXPECT_EQ(frame_->anchoredPosition, Vec2(-200, 100));
    EXPECT_EQ(&frame_->transform().parent()->gameObject(), &tabs_->gameObject())
        << "moved beside the buttons";
    EXPECT_EQ(FrameIndex(), 0);
}

TEST_F(HighlighterTest, AnimatedFrameGlidesOnRealTimeAndRestartsFromWhereItIs) {
    MakeHighlighter<AnimatedButtonHighlighter>();
    // With game time stopped, any movement below must come from real time.
    Time::SetTimeScale(0);
    b_->Press();
    EXPECT_EQ(FrameIndex(), IndexOf(b_) - 1) << "just behind the clicked button";
    // Press already runs the first glide step, so one frame of the 0.18 s glide has passed: t is
    // about 0.093 and the smoothed value about 0.024.
    const float k1 = math::SmoothStep(0, 1, kDt / 0.18f);
    // 350 is the way from A at -200 to B at 150, so the frame is now near -191.6.
    EXPECT_NEAR(frame_->anchoredPosition.x, -200 + 350 * k1, 1e-3f);
    // The target width is B's 120 plus 12 of padding.
    EXPECT_NEAR(frame_->sizeDelta.x, 212 + (132 - 212) * k1, 1e-3f);
    // Five of about eleven steps are done, so the frame is still between the buttons.
    Step(4);
    const Vec2 midway = frame_->anchoredPosition;
    ASSERT_GT(midway.x, -200);
    ASSERT_LT(midway.x, 150);
    a_->Press();  // back, from the current place
    EXPECT_NEAR(frame_->anchoredPosition.x, midway.x + (-200 - midway.x) * k1, 1e-3f);
    // The glide needs about eleven frames; fifteen leave a margin, and the frame must land exactly
    // on its target.
    Step(15);
    EXPECT_EQ(frame_->anchoredPosition, Vec2(-200, 100));
    EXPECT_EQ(frame_->sizeDelta, Vec2(212, 72));
}

TEST_F(HighlighterTest, AnimatedHighlighterWithoutAssignmentsLogsAnError) {
    LogCapture log;
    GameObject* go = GameObject::Create("Broken");
    // The frame is assigned but the button list stays empty, which is enough to count as
    // incomplete.
    go->AddComponent<AnimatedButtonHighlighter>()->redHighlight = frame_;
    Step();
    EXPECT_TRUE(log.Contains("[Highlighter] Atamalar eksik."));
}

TEST_F(HighlighterTest, PlainHighlighterSnapsToTheButtonsPlaceAndSize) {
    MakeHighlighter<ButtonHighlighter>();
    EXPECT_EQ(frame_->sizeDelta, Vec2(200, 60));
    // World rectangles are compared, so the check holds whatever parent the frame ends up under.
    EXPECT_EQ(frame_->worldRect(), RectTransform::Find(a_->gameObject())->worldRect());
    b_->Press();
    EXPECT_EQ(frame_->worldRect(), RectTransform::Find(b_->gameObject())->worldRect());
    EXPECT_EQ(FrameIndex(), IndexOf(b_) - 1);
}

TEST_F(HighlighterTest, SafeFrameKeepsItsSizeSitsBehindAndNeverTakesHits) {
    // Differs from both buttons, so any resizing by the highlighter would show.
    frame_->sizeDelta = {50, 50};
    MakeHighlighter<FixedSizeHighlighterSafe>();
    EXPECT_FALSE(frame_->gameObject().GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(frame_->anchoredPosition, Vec2(-200, 100));
    EXPECT_EQ(frame_->sizeDelta, Vec2(50, 50));
    EXPECT_EQ(FrameIndex(), IndexOf(a_) - 1);
    // A tap goes through hit testing, unlike Press, so the frame must not swallow it.
    Tap(RectTransform::Find(b_->gameObject())->worldRect().center());
    Step(15);
    EXPECT_EQ(frame_->anchoredPosition, Vec2(150, -50));
    EXPECT_EQ(FrameIndex(), IndexOf(b_) - 1);
}

TEST_F(HighlighterTest, TargetHighlighterHearsClicksThroughEventTriggers) {
    MakeHighlighter<FixedSizeHighlighter>();
    // The fixture adds no EventTrigger, so the highlighter itself must have put one on each target
    // it listens to.
    EXPECT_NE(a_->gameObject().GetComponent<EventTrigger>(), nullptr);
    // This group is the highlighter's work too; it keeps the frame out of hit testing whatever its
    // parents say.
    const CanvasGroup* g = frame_->gameObject().GetComponent<CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->blocksRaycasts);
    EXPECT_FALSE(g->interactable);
    EXPECT_TRUE(g->ignoreParentGroups);
    EXPECT_EQ(frame_->anchoredPosition, Vec2(-200, 100));
    Tap(RectTransform::Find(b_->gameObject())->worldRect().center());
    Step(15);
    EXPECT_EQ(frame_->anchoredPosition, Vec2(150, -50));
    EXPECT_EQ(FrameIndex(), IndexOf(b_) - 1);
}

}  // namespace
