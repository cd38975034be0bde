/*
 * Feeds the frame counter chosen frame times and checks its text, its colours and the stored
 * setting that shows or hides it. The fixture builds the counter inactive, sets its refresh rate
 * and then wakes it, and StepUntilShown advances frames until the label is rewritten. The toggle
 * case follows a change from the toggle through the stored setting to the counter's background.
 */
#include "foundation/UI/FpsCounter.h"

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/UI/FpsSetting.h"
#include "foundation/UI/FpsToggleBinder.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class FpsTest : public testsupport::UITest {
protected:
    // Steps frames of `dt` until the label changes; returns how many it took (at most `limit`).
    int StepUntilShown(float dt, int limit) {
        // A refresh is noticed only by a changed text, so one that writes the same text again is
        // not counted.
        const std::string before = label_->text;
        for (int n = 1; n <= limit; ++n) {
            Step(1, dt);
            if (label_->text != before) return n;
        }
        return -1;
    }
    // The counter's object holds a background whose child is the label: the background is what
    // gets shown and hidden.
    FpsCounter* MakeCounter(float refreshRate = 0.5f) {
        Canvas* canvas = MakeCanvas();
        RectTransform* root = MakeRect("FPS", *canvas);
        root->gameObject().SetActive(false);
        RectTransform* box = MakeRect("Box", *root);
        label_ = Add<Text>(MakeRect("Label", *box));
        auto* c = Add<FpsCounter>(root);
        c->refreshRate = refreshRate;
        root->gameObject().SetActive(true);
        return c;
    }
    Text* label_ = nullptr;
};

TEST_F(FpsTest, SixtyFramesInHalfASecondShowOneHundredTwentyInGreen) {
    MakeCounter();
    // 60 steps of 1/120 s reach 0.5 s, or fall a rounding short and take one more: 120 either way.
    const int frames = StepUntilShown(0.5f / 60.0f, 70);
    EXPECT_TRUE(frames == 60 || frames == 61) << frames;
    // 60 frames in 0.5 s are 120 per second, and 1000 / 120 gives 8.3 ms.
    EXPECT_EQ(label_->text, "120 FPS\n8.3 ms");
    EXPECT_EQ(label_->color, Color(0.6f, 1, 0.6f, 1));
}

TEST_F(FpsTest, FiftyFramesInOneSecondShowFiftyInYellowAndSlowFramesInRed) {
    FpsCounter* c = MakeCounter(1.0f);
    c->showMilliseconds = false;
    // A lower bound only, because fifty steps of 0.02 s may sum to slightly less than 1 s and need
    // one more.
    EXPECT_GE(StepUntilShown(1.0f / 50.0f, 60), 50);
    EXPECT_EQ(label_->text, "50 FPS");
    EXPECT_EQ(label_->color, Color(1, 0.922f, 0.016f, 1));
    // The old frames must not leak into this window: ten frames of 0.1 s fill 1 s and read 10, not
    // a mix with the earlier 50.
    EXPECT_GE(StepUntilShown(0.1f, 20), 10);
    EXPECT_EQ(label_->text, "10 FPS");
    EXPECT_EQ(label_->color, Color(1, 0.5f, 0.5f, 1));
}

TEST_F(FpsTest, OnlyAStoredOneCountsAsOn) {
    EXPECT_TRUE(FpsSetting::Enabled()) << "absent means shown";
    // Any stored value other than 1 means off, even a nonzero one.
    Prefs::SetInt(FpsSetting::KEY, 2);
    EXPECT_FALSE(FpsSetting::Enabled());
    MakeCounter();
    EXPECT_FALSE(GameObject::Find("FPS/Box") && GameObject::Find("FPS/Box")->activeSelf());
    EXPECT_FALSE(label_->gameObject().activeInHierarchy());
}

TEST_F(FpsTest, TurningTheToggleOffStoresZeroAndHidesTheLabelsParent) {
    FpsCounter* c = MakeCounter();
    RectTransform* rt = MakeRect("Toggle", *c->GetComponentInParent<Canvas>());
    rt->gameObject().SetActive(false);
    auto* toggle = Add<Toggle>(rt);
    Add<FpsToggleBinder>(rt);
    rt->gameObject().SetActive(true);
    EXPECT_TRUE(toggle->isOn);
    toggle->SetIsOn(false);
    // The fallback of 1 makes a missing key fail, so the 0 must really have been stored.
    EXPECT_EQ(Prefs::GetInt(FpsSetting::KEY, 1), 0);
    EXPECT_FALSE(Prefs::HasUnsavedChanges()) << "flushed";
    // The background is the object switched off; the label goes dark with its parent.
    EXPECT_FALSE(label_->transform().parent()->gameObject().activeSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(label_->gameObject().activeInHierarchy());
}

}  // namespace
