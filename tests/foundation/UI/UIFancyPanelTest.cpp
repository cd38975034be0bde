/*
 * Tests for the panel that shows and hides itself with a fade, a slide, a scale change or a mix of
 * them. MakePanel builds a panel and counts its shown and hidden events, and the cases step frames
 * and compare alpha, position and scale with values from the local Ease function. A transition
 * takes its first step inside the Show or Hide call, then one per frame, and raises its event one
 * frame after reaching the end. Expected values therefore count one step more than the frames
 * stepped.
 */
#include "foundation/UI/UIFancyPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/CaseName.h"
#include "support/UIFixture.h"

using namespace engine;
using UIEffects::UIFancyPanel;
using Preset = UIFancyPanel::TransitionPreset;

namespace {

// Length of one default Step; the expected curves below are built from it.
constexpr float kDt = 1.0f / 60.0f;

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 3 * t * t - 2 * t * t * t;
}

class PanelTest : public testsupport::UITest {
protected:
    // A panel made as a scene load makes it: fields first, then the object wakes (active or not).
    UIFancyPanel* MakePanel(Preset preset, bool activeAtLoad = false, Vec2 designed = {40, 30}) {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Panel", *canvas, designed, {300, 200});
        rt->gameObject().SetActive(false);
        Add<Image>(rt);
        auto* p = Add<UIFancyPanel>(rt);
        p->preset = preset;
        subs_.push_back(p->onShown.AddListener([this] { ++shown_; }));
        subs_.push_back(p->onHidden.AddListener([this] { ++hidden_; }));
        rt->gameObject().SetActive(true);  // wakes: notes the design, takes the hidden look
        if (!activeAtLoad) rt->gameObject().SetActive(false);
        return p;
    }
    static float Alpha(UIFancyPanel* p) { return p->GetComponent<CanvasGroup>()->alpha; }
    static Vec2 Pos(UIFancyPanel* p) { return RectTransform::Find(p->gameObject())->anchoredPosition; }
    static float ScaleX(UIFancyPanel* p) { return p->transform().localScale().x; }

    // Shared by all panels that MakePanel creates in a test, so with two panels the counts add up.
    int shown_ = 0, hidden_ = 0;
    std::vector<Subscription> subs_;
};

TEST_F(PanelTest, ActivePanelAtLoadTakesTheHiddenLookAndStaysActive) {
    UIFancyPanel* fade = MakePanel(Preset::FadeScale, true);
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_FALSE(fade->IsShown());
    EXPECT_EQ(Alpha(fade), 0.0f);
    // The hidden look keeps full scale; the 0.95 that a show grows from is applied only when the
    // show begins.
    EXPECT_EQ(ScaleX(fade), 1.0f) << "hidden scale is the end scale";
    const CanvasGroup* g = fade->GetComponent<CanvasGroup>();
    EXPECT_FALSE(g->blocksRaycasts);
    EXPECT_FALSE(g->interactable);
}

struct OffsetCase {
    const char* name;
    Preset preset;
    // Distance of the hidden position from the designed one, in canvas units.
    Vec2 offset;
    float hiddenAlpha;
};

class PanelPresetTest : public PanelTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(PanelPresetTest, HiddenStateOffsetsAndFadesAsThePresetSays) {
    UIFancyPanel* p = MakePanel(GetParam().preset, true);
    // The offset is added to the designed place: SlideFromLeft hides at x = 40 - 120 = -80.
    EXPECT_EQ(Pos(p), Vec2(40, 30) + GetParam().offset);
    EXPECT_EQ(Alpha(p), GetParam().hiddenAlpha);
    p->Show(true);
    EXPECT_EQ(Pos(p), Vec2(40, 30));
    EXPECT_EQ(Alpha(p), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanelPresetTest,
    ::testing::Values(OffsetCase{"Fade", Preset::Fade, {0, 0}, 0},
                      OffsetCase{"Scale", Preset::Scale, {0, 0}, 1},
                      OffsetCase{"SlideFromLeft", Preset::SlideFromLeft, {-120, 0}, 1},
                      OffsetCase{"SlideFromRight", Preset::SlideFromRight, {120, 0}, 1},
                      OffsetCase{"SlideFromTop", Preset::SlideFromTop, {0, 120}, 1},
                      OffsetCase{"SlideFromBottom", Preset::SlideFromBottom, {0, -120}, 1},
                      OffsetCase{"SlideFade", Preset::SlideFade, {-120, 0}, 0},
                      OffsetCase{"SlideFadeScale", Preset::SlideFadeScale, {-120, 0}, 0}),
    testsupport::CaseName());

TEST_F(PanelTest, ShowFadesAndGrowsFrameByFrameOnRealTime) {
    UIFancyPanel* p = MakePanel(Preset::FadeScale);
    Step();  // the frame clock now reads 1/60 s per frame
    p->Show();
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_TRUE(p->IsShown());
    EXPECT_TRUE(p->GetComponent<CanvasGroup>()->blocksRaycasts) << "input is on from the start of a show";
    // The first step runs in the frame of the call, then one per frame: t = n * dt / 0.24.
    for (int n = 1; n <= 15; ++n) {
        // On the first step t is about 0.069, which gives an alpha near 0.014 and a scale just
        // over 0.95.
        const float k = Ease(n * kDt / 0.24f);
        EXPECT_NEAR(Alpha(p), k, 1e-4f) << "frame " << n;
        EXPECT_NEAR(ScaleX(p), 0.95f + 0.05f * k, 1e-5f) << "frame " << n;
        // Holds for the fifteenth step too: 0.25 s is past the 0.24 s duration, yet the event
        // waits for the next frame.
        EXPECT_EQ(shown_, 0);
        Step();
    }
    // t passed 1 on the fifteenth step; the show ends on the next frame.
    EXPECT_EQ(Alpha(p), 1.0f);
    EXPECT_EQ(ScaleX(p), 1.0f);
    EXPECT_EQ(shown_, 1);
    // More frames must not raise the event again.
    Step(5);
    EXPECT_EQ(shown_, 1);
}

TEST_F(PanelTest, AtTimeScaleZeroOnlyRealTimePanelsAnimate) {
    UIFancyPanel* real = MakePanel(Preset::Fade);
    Step();
    Time::SetTimeScale(0);
    real->Show();
    Step(3);
    // Four steps, not three: one in the Show call and one for each frame, so t is about 0.28 and
    // alpha about 0.19.
    EXPECT_NEAR(Alpha(real), Ease(4 * kDt / 0.24f), 1e-4f);
    Step(20);
    EXPECT_EQ(shown_, 1);

    UIFancyPanel* game = MakePanel(Preset::Fade);
    game->useUnscaledTime = false;
    game->Show();
    Step(30);
    // Show did switch the panel on, but with no game time passing it stays at the hidden alpha.
    EXPECT_EQ(Alpha(game), 0.0f) << "game time stands still";
    EXPECT_TRUE(game->IsShown());
    Time::SetTimeScale(1);
    Step(20);
    EXPECT_EQ(Alpha(game), 1.0f);
    // One event from each of the two panels.
    EXPECT_EQ(shown_, 2);
}

TEST_F(PanelTest, InstantShowIsVisibleAtOnceAndRaisesShownOnce) {
    UIFancyPanel* p = MakePanel(Preset::SlideFadeScale);
    p->Show(true);
    EXPECT_EQ(Pos(p), Vec2(40, 30));
    EXPECT_EQ(Alpha(p), 1.0f);
    EXPECT_EQ(ScaleX(p), 1.0f);
    // Raised inside the call, before any frame has passed.
    EXPECT_EQ(shown_, 1);
    Step(30);
    EXPECT_EQ(shown_, 1);
}

TEST_F(PanelTest, HideFadesOutAtFullSizeThenDeactivatesWithInputOnUntilTheEnd) {
    UIFancyPanel* p = MakePanel(Preset::FadeScale);
    p->Show(true);
    Step();
    p->Hide();
    EXPECT_FALSE(p->IsShown());
    const CanvasGroup* g = p->GetComponent<CanvasGroup>();
    for (int n = 1; n <= 11; ++n) {
        // A hide lasts 0.2 s, shorter than the 0.24 s of a show, and runs the same curve
        // downwards.
        EXPECT_NEAR(Alpha(p), 1.0f - Ease(n * kDt / 0.2f), 1e-4f) << "frame " << n;
        // Hiding only fades; the scale change belongs to showing.
        EXPECT_EQ(ScaleX(p), 1.0f);
        EXPECT_TRUE(g->blocksRaycasts);
        EXPECT_TRUE(p->gameObject().activeSelf());
        Step();
    }
    // 12 steps of 1/60 s make 0.2 s, give or take a rounding; the hide ends a frame after.
    for (int n = 0; n < 3 && p->gameObject().activeSelf(); ++n)
        Step();
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(Alpha(p), 0.0f);
    EXPECT_FALSE(g->blocksRaycasts);
    // The event comes once, with the panel already inactive and its input off.
    EXPECT_EQ(hidden_, 1);
}

TEST_F(PanelTest, ShowDuringAHideCancelsItAndStartsFromTheHiddenValues) {
    UIFancyPanel* p = MakePanel(Preset::SlideFromRight);
    p->Show(true);
    Step();
    p->Hide();
    Step(3);
    // Confirms the hide is under way: the panel has left x = 40 towards its hidden place at 160.
    ASSERT_GT(Pos(p).x, 40.0f);
    p->Show();
    // Jumped back to the hidden position, then one step in.
    EXPECT_NEAR(Pos(p).x, 160 - 120 * Ease(kDt / 0.24f), 1e-3f);
    Step(20);
    EXPECT_EQ(Pos(p), Vec2(40, 30));
    // A cancelled hide must not report that it finished.
    EXPECT_EQ(hidden_, 0);
    // The instant show at the start and the restarted one each count.
    EXPECT_EQ(shown_, 2);
    EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(PanelTest, HideOfAnInactivePanelChangesNothingAndToggleAlternates) {
    UIFancyPanel* p = MakePanel(Preset::Fade);
    // The panel is already inactive, so even an instant hide must raise no event.
    p->Hide(true);
    EXPECT_EQ(hidden_, 0);
    p->Toggle();
    EXPECT_TRUE(p->IsShown());
    Step(20);
    p->Toggle();
    EXPECT_FALSE(p->IsShown());
    Step(20);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(hidden_, 1);
}

TEST_F(PanelTest, ShowingAgainFromTheHiddenListenerKeepsThePanelOn) {
    UIFancyPanel* p = MakePanel(Preset::Fade);
    p->Show(true);
    // Limits the listener to one reopening; without it every later hide would open the panel
    // again.
    bool again = true;
    subs_.push_back(p->onHidden.AddListener([&] {
        if (again) p->Show();
        again = false;
    }));
    // The listener calls Show while this hide is still finishing, so the hide must not deactivate
    // the panel or stop the new animation afterwards.
    p->Hide(true);
    Step(30);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_TRUE(p->IsShown());
    EXPECT_EQ(Alpha(p), 1.0f);
}

}  // namespace

namespace {

// Unlike MakePanel, which wakes the object once before switching it off, this panel has never been
// awake when Show is called. It must record its designed place and take the hidden look within
// that call.
TEST_F(PanelTest, PanelInactiveSinceLoadWakesOnShowAndAnimatesIn) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Sleeping", *canvas, {10, 0}, {100, 100});
    rt->gameObject().SetActive(false);
    auto* p = Add<UIFancyPanel>(rt);
    p->preset = Preset::SlideFromTop;
    Step();
    p->Show();
    EXPECT_TRUE(p->IsShown());
    // The hidden place is 120 above the designed y of 0, and the first step has already brought it
    // down to about 118.3.
    EXPECT_NEAR(Pos(p).y, 120 - 120 * Ease(kDt / 0.24f), 1e-3f)
        << "woke, noted its design and began from hidden";
    Step(20);
    EXPECT_EQ(Pos(p), Vec2(10, 0));
}

}  // namespace
