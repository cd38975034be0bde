#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Advances 1/50 s per reading, so a Run() sees exact frames.
class StepClock final : public Clock {
public:
    double Now() const override { return now_ += 0.02; }

private:
    mutable double now_ = 0;
};

class QuitAfter : public Behaviour {
public:
    int frames = 0;
    int limit = 10;
    void Update() override {
        if (++frames >= limit) Engine::Current().Quit();
    }
};

}  // namespace

TEST(EngineLoop, RunFollowsTheInjectedClock) {
    EngineOptions options;
    options.clock = std::make_shared<StepClock>();
    Engine engine(options);
    auto* q = GameObject::Create("q")->AddComponent<QuitAfter>();
    engine.Run();
    EXPECT_EQ(q->frames, 10);
    // Each Step reads the clock once after the first reading (no sleeps: 0.02 s > the frame floor).
    EXPECT_NEAR(Time::unscaledTime(), 10 * 0.02, 1e-6);
    EXPECT_NEAR(Time::time(), 10 * 0.02, 1e-6);
}

TEST(EngineLoop, TimeScaleZeroStopsGameTimeAndFixedStepsButNotRealTime) {
    Engine engine;
    Time::SetTimeScale(0.0f);
    engine.StepFrames(10, 0.1f);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::fixedTime(), 0.0);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    Time::SetTimeScale(-1.0f);  // refused
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(EngineLoop, LongFramesAreCappedSoGameTimeCannotJump) {
    Engine engine;
    engine.Step(2.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0f, 1e-6);
}
