// The speed-timed footstep emitter on a character controller walking over a real floor.
#include "foundation/Audio/FootstepEmitter.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"

using namespace engine;
using testsupport::PlayTimes;

namespace {

// Every duration below is a whole number of these frames: 61 frames are 0.61 s, and 100 frames are
// one second.
constexpr float kDt = 0.01f;  // one fixed step of 0.01 s per frame, so 0.15 s is 15 frames

// The walker starts at z = -20 on a floor reaching from z = -30 to z = 30, so even the longest
// walk here, 12 m/s for one second, stays on it.
class FootstepEmitterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The cache is emptied before the engine starts, so assets cached by an earlier test are
        // not reused.
        Assets::ClearCache();
        EngineTest::SetUp();
        Time::SetFixedDeltaTime(kDt);
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 m high and centred at y = -0.5, which puts its top face at y = 0.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        GameObject* go = GameObject::Create("Walker");
        go->transform().SetPosition({0, 0.1f, -20});
        controller = go->AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});
        emitter = go->AddComponent<FootstepEmitter>();
        emitter->controller = controller;
    }
    void TearDown() override {
        // The step length is set through a static call and not on an object of the fixture, so it
        // is put back here.
        Time::SetFixedDeltaTime(0.02f);
        EngineTest::TearDown();
    }

    // Frames of kDt, each moving the character `horizontal` m/s along +z (and pressing it down).
    void Walk(int frames, float horizontal, float vertical = -1.0f) {
        for (int i = 0; i < frames; ++i) {
            // Move takes a displacement, so the velocity is multiplied by the frame time: 3 m/s
            // becomes 0.03 m. It runs before Step so that the frame already sees the movement.
            controller->Move(Vec3(0, vertical, horizontal) * kDt);
            Step(1, kDt);
        }
    }

    CharacterController* controller = nullptr;
    FootstepEmitter* emitter = nullptr;
};

TEST_F(FootstepEmitterTest, StepsComeEveryIntervalOverSpeedTheFirstAtOnce) {
    testsupport::MakeKeyedAudio({"step_concrete"});
    Walk(10, 0.0f);  // settle on the floor
    ASSERT_TRUE(controller->isGrounded());
    const double start = Time::realtimeSinceStartup();
    // Steps fall on moving frames 1, 16, 31, 46 and 61, so the 61st frame is needed for the fifth
    // step.
    Walk(61, 3.0f);
    const std::vector<double> steps = PlayTimes("step_concrete");
    ASSERT_EQ(steps.size(), 5u) << "0.45 s / 3 m/s = one step each 0.15 s over 0.61 s";
    EXPECT_NEAR(steps[0] - start, kDt, 1e-6) << "the first step sounds in the first moving frame";
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i] - steps[i - 1], 0.15, kDt + 1e-6);
    // The fifth step falls on the last frame walked, so the walker has not moved since and the
    // positions can be compared exactly.
    EXPECT_EQ(AudioSystem::Instance()->RecentPlays().back().position, controller->transform().position());
}

TEST_F(FootstepEmitterTest, SpeedIsClampedBetweenOneAndSixMetresPerSecond) {
    struct Case {
        float speed;
        double interval;  // seconds between steps
    };
    testsupport::MakeKeyedAudio({"step_concrete"});
    // 0.5 m/s counts as 1 (0.45 / 1 = 0.45 s) and 12 m/s counts as 6 (0.45 / 6 = 0.075 s).
    // Unclamped they would give 0.9 s and 0.0375 s.
    for (const Case& c : {Case{0.5f, 0.45}, Case{12.0f, 0.075}}) {
        SCOPED_TRACE(c.speed);
        Walk(5, 0.0f);
        AudioSystem::Instance()->ClearRecentPlays();
        Walk(100, c.speed);
        const std::vector<double> steps = PlayTimes("step_concrete");
        ASSERT_GE(steps.size(), 2u);
        EXPECT_NEAR(steps[1] - steps[0], c.interval, kDt + 1e-6);
    }
}

TEST_F(FootstepEmitterTest, TooSlowMakesNoSteps) {
    testsupport::MakeKeyedAudio({"step_concrete"});
    Walk(5, 0.0f);
    // The weaker downward push keeps the whole velocity near 0.11 m/s, so the vertical part cannot
    // lift it over the threshold.
    Walk(100, 0.1f, -0.05f);
    EXPECT_TRUE(PlayTimes("step_concrete").empty());
}

TEST_F(FootstepEmitterTest, BeingInTheAirResetsTheTimerSoTheFirstStepAfterLandingSoundsAtOnce) {
    testsupport::MakeKeyedAudio({"step_concrete"});
    Walk(5, 0.0f);
    Walk(5, 3.0f);  // one step, then 0.1 s into the next interval
    ASSERT_EQ(PlayTimes("step_concrete").size(), 1u);
    EXPECT_GT(emitter->timer(), 0.0f);
    // Three frames at 4 m/s climb 0.12 m; the ten frames down below cover up to 0.4 m, enough to
    // land again.
    Walk(3, 3.0f, 4.0f);  // up into the air
    ASSERT_FALSE(controller->isGrounded());
    EXPECT_EQ(emitter->timer(), 0.0f);
    EXPECT_EQ(PlayTimes("step_concrete").size(), 1u);
    Walk(10, 0.0f, -4.0f);  // straight down
    ASSERT_TRUE(controller->isGrounded());
    const double landed = Time::realtimeSinceStartup();
    // A single frame is enough only if the timer was reset; a remaining interval would delay the
    // step.
    Walk(1, 3.0f);
    ASSERT_EQ(PlayTimes("step_concrete").size(), 2u);
    EXPECT_NEAR(PlayTimes("step_concrete").back() - landed, kDt, 1e-6);
}

TEST_F(FootstepEmitterTest, WithoutTheServiceOrTheControllerNothingPlays) {
    Walk(30, 3.0f);
    EXPECT_TRUE(AudioSystem::Instance()->RecentPlays().empty());
    testsupport::MakeKeyedAudio({"step_concrete"});
    // The emitter loses its reference while the fixture keeps its own, so Walk still moves the
    // character.
    emitter->controller = nullptr;
    Walk(30, 3.0f);
    EXPECT_TRUE(PlayTimes("step_concrete").empty());
}

}  // namespace
