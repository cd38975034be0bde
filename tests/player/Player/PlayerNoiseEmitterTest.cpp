// The player's step noise: one OnNoise per step while the body moves, louder during a sprint.
#include "player/Player/PlayerNoiseEmitter.h"

#include <gtest/gtest.h>

#include "player/Player/SprintController.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class Noise : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Floor();
        // Holding W walks toward +z, so a start at -20 leaves room ahead.
        MakePlayer({0, 0, -20});
        emitter = controller->gameObject().AddComponent<PlayerNoiseEmitter>();
        heard = PlayerNoiseEmitter::OnNoise.Subscribe([this](Vec3 at, float loudness) {
            noises.push_back(
                {at, controller->transform().position(), loudness, Time::realtimeSinceStartup()});
        });
        StepPhysics(5);
    }
    void Walk(int steps) {
        Input::InjectKey(KeyCode::W, true);
        StepPhysics(steps);
        Input::InjectKey(KeyCode::W, false);
        // One more call lets the released key take effect before a test looks at the noises.
        StepPhysics();
    }

    // The body's position is stored inside the callback, because by the time a test reads the list
    // the body has walked on.
    struct Heard {
        Vec3 at;
        Vec3 body;  // where the body was when the noise was raised
        float loudness;
        double time;
    };
    PlayerNoiseEmitter* emitter = nullptr;
    std::vector<Heard> noises;
    Subscription heard;
};

TEST_F(Noise, WalkingMakesNoiseOfLoudnessOneAtTheBodyEveryStep) {
    // 60 steps are 1.2 s, room for about ten noises 0.117 s apart. Asking for nine leaves slack
    // for the rounding to whole frames.
    Walk(60);
    // 5 m/s clamps to 3: one step each 0.35 / 3 = 0.117 s, on whole frames of 0.02 s.
    ASSERT_GE(noises.size(), 9u);
    for (size_t i = 0; i < noises.size(); ++i) {
        EXPECT_FLOAT_EQ(noises[i].loudness, 1.0f);
        EXPECT_EQ(noises[i].at, noises[i].body);
        if (i > 0) {
            EXPECT_NEAR(noises[i].time - noises[i - 1].time, 0.35 / 3, 0.02 + 1e-6);
        }
    }
    EXPECT_GT(noises.back().at.z, noises.front().at.z + 2.0f) << "the noise moves with the body";
}

TEST_F(Noise, SprintingIsLouder) {
    auto* sprint = GameObject::Create("Sprint")->AddComponent<SprintController>();
    sprint->OnSprintButton();
    // 30 steps are 0.6 s, well inside a 2 s sprint, so no noise falls back to loudness 1.
    Walk(30);
    ASSERT_FALSE(noises.empty());
    for (const Heard& n : noises)
        EXPECT_FLOAT_EQ(n.loudness, 1.6f);
    EXPECT_TRUE(PlayerNoiseEmitter::SprintActive());
    // A disabled sprint controller does not count.
    sprint->SetEnabled(false);
    EXPECT_FALSE(PlayerNoiseEmitter::SprintActive());
}

TEST_F(Noise, SlowSteppingSpacesTheNoiseByTheSpeed) {
    controller->moveSpeed = 1.0f;
    // At 1 m/s the gap is 0.35 / 1 = 0.35 s, and 2 s of walking hold about five noises.
    Walk(100);
    ASSERT_GE(noises.size(), 3u);
    for (size_t i = 1; i < noises.size(); ++i)
        EXPECT_NEAR(noises[i].time - noises[i - 1].time, 0.35, 0.02 + 1e-6);
}

TEST_F(Noise, StandingStillResetsTheTimerAndMakesNoNoise) {
    // Three steps last 0.06 s, less than one gap of 0.117 s, so only the noise at the start of the
    // walk fits.
    Walk(3);
    ASSERT_EQ(noises.size(), 1u);
    StepPhysics(50);
    EXPECT_EQ(noises.size(), 1u);
    EXPECT_EQ(emitter->stepTimer(), 0.0f);
    const double started = Time::realtimeSinceStartup();
    Walk(3);
    ASSERT_EQ(noises.size(), 2u);
    // With the timer back at 0 the new walk is heard within two physics steps, with no wait for
    // the rest of an old gap.
    EXPECT_LE(noises.back().time - started, 2 * Time::fixedDeltaTime() + 1e-6);
}

TEST_F(Noise, NoBodyNoNoise) {
    GameObject* ghost = GameObject::Create("Ghost");
    ghost->AddComponent<PlayerNoiseEmitter>();
    // The player's own emitter goes, so the one left sits on an object without a body while the
    // player still walks.
    DestroyImmediate(emitter);
    Walk(30);
    EXPECT_TRUE(noises.empty());
}

}  // namespace
