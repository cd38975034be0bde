/*
 * Runs a SceneLoaderGame and its UILoadingFill bar frame by frame and watches when the next scene
 * takes over. Build wires loader, bar and image together; StartLoad begins the load, and Step
 * advances time until FindMenuRoot sees the new scene. Where a test stops game time, progress can
 * come from real time alone. The later tests drive the bar by itself, without starting a load.
 */
#include "run/Loading/SceneLoaderGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "run/Loading/UILoadingFill.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Loading : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // A bar whose image sits under its "FG" child, and a loader that uses it.
    void Build() {
        GameObject* bar = GameObject::Create("Bar");
        // The bar stays inactive until its children exist, because a UILoadingFill added to an
        // active object looks for its image at once and would find none.
        bar->SetActive(false);
        RectTransform::Of(*bar);
        GameObject* back = GameObject::Create("Background", &bar->transform());
        RectTransform::Of(*back);
        back->AddComponent<Image>();  // an earlier image that is not the bar's "FG"
        GameObject* fg = GameObject::Create("FG", &bar->transform());
        RectTransform::Of(*fg);
        image = fg->AddComponent<Image>();
        fill = bar->AddComponent<UILoadingFill>();
        bar->SetActive(true);
        loader = GameObject::Create("Loader")->AddComponent<SceneLoaderGame>();
        loader->uiFill = fill;
        loader->nextScene = "MainMenu";
    }
    // Null until the scene named MainMenu is active, since none of the objects built here is
    // called MenuRoot.
    GameObject* FindMenuRoot() const { return GameObject::Find("MenuRoot"); }

    Image* image = nullptr;
    UILoadingFill* fill = nullptr;
    SceneLoaderGame* loader = nullptr;
};

TEST_F(Loading, TheBarFindsItsForegroundImageAndMakesItAFilledBar) {
    Build();
    EXPECT_EQ(fill->redFilledImage.Get(), image);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin, 0);
    EXPECT_EQ(image->fillAmount, 0.0f);
}

// Writes down the bar's fill late in every frame, after the loader's task step and before a scene
// switch at the end of the frame.
struct FillSample {
    double time;
    float fill;
};
class FillProbe : public Behaviour {
public:
    Ref<Image> image;
    std::vector<FillSample>* samples = nullptr;
    void LateUpdate() override {
        if (image) samples->push_back({Time::realtimeSinceStartup(), image->fillAmount});
    }
};

// The scene is ready within two frames; the switch still waits for the full bar and the minimum
// time, on real time while game time stands still.
TEST_F(Loading, NeverActivatesBeforeTheBarIsFullAndTheMinimumTimeHasPassed) {
    // With 1.5 s the minimum time decides, since the bar is full before 0.9 s; with 0.35 s the two
    // limits lie close together or the bar decides.
    for (const float minSeconds : {0.35f, 1.5f}) {
        SCOPED_TRACE(minSeconds);
        TearDown();
        SetUp();
        Build();
        std::vector<FillSample> samples;
        auto* probe = GameObject::Create("Probe")->AddComponent<FillProbe>();
        probe->image = image;
        probe->samples = &samples;
        Time::SetTimeScale(0);
        loader->enforceMinDisplayTime = true;
        loader->minSeconds = minSeconds;
        const double start = Time::realtimeSinceStartup();
        loader->StartLoad();
        // Gives up after 300 frames, 5 s, so that a load that never activates fails below instead
        // of hanging.
        for (int i = 0; i < 300 && !FindMenuRoot(); ++i)
            Step(1, kFrame);
        ASSERT_NE(FindMenuRoot(), nullptr) << "the scene was activated";
        ASSERT_GE(samples.size(), 2u);
        for (size_t i = 1; i < samples.size(); ++i)
            EXPECT_GE(samples[i].fill, samples[i - 1].fill) << "only forward";
        const FillSample last = samples.back();  // the frame that switched
        EXPECT_GE(last.fill, 0.999f);
        EXPECT_GE(last.time - start, minSeconds - 1e-6);
        double fullAt = -1;
        for (const FillSample& f : samples) {
            if (fullAt < 0 && f.fill >= 0.999f) fullAt = f.time - start;
        }
        EXPECT_GT(fullAt, 0.3) << "the bar moves smoothly, not at once";
        EXPECT_LT(fullAt, 0.9);
        // Two frames, about 0.033 s, are allowed for the switch: with a minimum of 1.5 s it has to
        // come before 1.533 s.
        EXPECT_LT(last.time - start, std::max(static_cast<double>(minSeconds), fullAt) + 2 * kFrame)
            << "and switches as soon as both are met";
    }
}

TEST_F(Loading, WithoutABarTheLoadWaitsOnlyForTheMinimumTime) {
    loader = GameObject::Create("Loader")->AddComponent<SceneLoaderGame>();
    loader->nextScene = "MainMenu";
    loader->enforceMinDisplayTime = true;
    loader->minSeconds = 0.5f;
    loader->StartLoad();
    // 27 frames are 0.45 s, just short of the minimum; the 6 after them make 0.55 s, just past it.
    Step(27, kFrame);
    EXPECT_EQ(FindMenuRoot(), nullptr);
    Step(6, kFrame);
    EXPECT_NE(FindMenuRoot(), nullptr);
}

TEST_F(Loading, ASecondStartWaitsOnTheSameLoad) {
    Build();
    loader->StartLoad();
    Step(2, kFrame);
    loader->StartLoad();
    for (int i = 0; i < 120 && !FindMenuRoot(); ++i)
        Step(1, kFrame);
    EXPECT_NE(FindMenuRoot(), nullptr);
}

TEST_F(Loading, SelfFillGrowsLinearlyFromWhereTheBarStandsOnRealTime) {
    Build();
    fill->smooth = false;
    // Set on the image and not through SetProgress01, to show that the automatic fill starts from
    // the drawn amount.
    image->fillAmount = 0.3f;
    Time::SetTimeScale(0);
    fill->StartAutoPlay(1.2f, 0);
    Step(36, kFrame);  // 0.6 s: half way
    // One frame adds 0.7 / 72, about 0.0097, so the tolerance of 0.01 forgives a single frame more
    // or less around 37.
    EXPECT_NEAR(fill->targetProgress, 0.3f + 0.7f * (37.0f / 72.0f), 0.01f);
    Step(37, kFrame);
    EXPECT_FLOAT_EQ(fill->targetProgress, 1.0f);
    Step();
    EXPECT_TRUE(fill->IsComplete());
}

TEST_F(Loading, ABarWithoutAnImageWarnsOnceAndCountsAsComplete) {
    GameObject* bar = GameObject::Create("EmptyBar");
    // Captured before the component is added, because the warning comes from within AddComponent.
    LogCapture log;
    auto* empty = bar->AddComponent<UILoadingFill>();
    EXPECT_TRUE(log.Contains("[UILoadingFill] redFilledImage atanmadı/bulunamadı."));
    empty->SetProgress01(0.2f);
    Step(5);
    // A target of 0.2 would keep a bar with an image incomplete; without one it must not hold up a
    // load.
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(Loading, ProgressIsClampedAndEnablingEmptiesTheBar) {
    Build();
    fill->SetProgress01(3);
    EXPECT_EQ(fill->targetProgress, 1.0f);
    fill->SetProgress01(-1);
    EXPECT_EQ(fill->targetProgress, 0.0f);
    fill->SetProgress01(0.5f);
    fill->smooth = false;
    Step();
    EXPECT_EQ(image->fillAmount, 0.5f);
    fill->gameObject().SetActive(false);
    fill->gameObject().SetActive(true);
    EXPECT_EQ(image->fillAmount, 0.0f);
    EXPECT_EQ(fill->targetProgress, 0.0f);
}

}  // namespace
