// The player's footsteps on the real body: cadence by speed and posture, the surface under the
// probe, and the landing sound.
#include "player/Player/FootstepAudioFPS.h"

#include <gtest/gtest.h>

#include "player/Player/SprintController.h"
#include "support/KeyedAudio.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;
using testsupport::PlayTimes;

namespace {

// Gives the tests one recorded sound for each key, so a play can be traced back to the surface
// that chose it.
class Footsteps : public PlayerTest {
protected:
    void SetUp() override {
        // The cache is emptied before the scene is built, so that sounds loaded by an earlier test
        // are not picked up again.
        Assets::ClearCache();
        PlayerTest::SetUp();
        testsupport::MakeKeyedAudio({"step_concrete", "step_wood", "step_metal", "step_carpet", "land"});
    }

    // Call it after MakePlayer: it copies the controller, body and ground probe pointers of the
    // current player, and must be called again for a new one.
    FootstepAudioFPS* AddFootsteps() {
        steps = controller->gameObject().AddComponent<FootstepAudioFPS>();
        steps->controller = controller;
        steps->rb = body;
        steps->groundProbe = controller->groundCheck;
        steps->surfaceMap = {{"Concrete", "step_concrete", false},
                             {"Wood", "step_wood", false},
                             {"Metal", "step_metal", true}};
        return steps;
    }

    // Seconds between consecutive plays of `key`.
    static std::vector<double> Gaps(std::string_view key) {
        const std::vector<double> t = PlayTimes(key);
        std::vector<double> gaps;
        // Starts at the second play, so no plays or a single one give an empty list.
        for (size_t i = 1; i < t.size(); ++i)
            gaps.push_back(t[i] - t[i - 1]);
        return gaps;
    }
    // Asks for at least two gaps, that is three plays, because the loop below would pass on an
    // empty list. A failed ASSERT leaves this helper only; the calling test goes on.
    static void ExpectGaps(std::string_view key, double interval) {
        const std::vector<double> gaps = Gaps(key);
        ASSERT_GE(gaps.size(), 2u) << key;
        // Steps land on whole frames of 0.02 s.
        for (double g : gaps)
            EXPECT_NEAR(g, interval, Time::fixedDeltaTime() + 1e-6) << key;
    }

    FootstepAudioFPS* steps = nullptr;
};

TEST_F(Footsteps, CadenceFollowsSpeedAndPosture) {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60})->SetMaterial("Concrete");
    MakePlayer({0, 0, -20});
    AddFootsteps();
    StepPhysics(5);
    ASSERT_TRUE(controller->isGrounded);

    struct Case {
        const char* what;
        bool crouched;
        double interval;  // seconds between steps
    };
    // 5 m/s: 0.45 x (1 + 0.8 x (0.65 - 1)) = 0.324 s. Crouched at 2 m/s: 0.45 x 1.25 x (1 - 0.32 x
    // 0.35) = 0.4995 s.
    for (const Case& c : {Case{"walking", false, 0.324}, Case{"crouched", true, 0.4995}}) {
        SCOPED_TRACE(c.what);
        // The posture can only be toggled, not set, so it is flipped just when it differs from the
        // case.
        if (controller->isCrouching != c.crouched) controller->ToggleCrouch();
        StepPhysics(10);
        AudioSystem::Instance()->ClearRecentPlays();
        Input::InjectKey(KeyCode::W, true);
        StepPhysics(100);
        Input::InjectKey(KeyCode::W, false);
        // The body must come to rest before the next case changes the posture; the velocity check
        // below confirms it.
        StepPhysics(5);
        EXPECT_NEAR(glm::length(steps->bodyVelocity().velocity()), 0.0f, 0.05f);
        ExpectGaps("step_concrete", c.interval);
    }
}

// Uses a low base speed, so that the sprint speed of 2.5 x 1.6 = 4 m/s still lies under the normal
// walk of 5 and the interval has room to shrink.
TEST_F(Footsteps, SprintingShortensTheIntervalBelowFullSpeed) {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60})->SetMaterial("Concrete");
    MakePlayer({0, 0, -20});
    AddFootsteps();
    auto* applier = GameObject::Create("SpeedApplier")->AddComponent<SpeedApplier>();
    applier->movementController = controller;
    applier->baseSpeed = 2.5f;
    auto* sprint = GameObject::Create("Sprint")->AddComponent<SprintController>();
    // Long enough for the sprint to outlast all the measured steps.
    sprint->sprintDuration = 100.0f;
    StepPhysics(5);
    ASSERT_FLOAT_EQ(controller->moveSpeed, 2.5f);

    Input::InjectKey(KeyCode::W, true);
    StepPhysics(5);
    AudioSystem::Instance()->ClearRecentPlays();
    StepPhysics(90);
    // 2.5 m/s: 0.45 x (1 - 0.4 x 0.8 x 0.35) = 0.3996 s; sprinting at 4 m/s: 0.45 x (1 - 0.64 x 0.35)
    // = 0.3492 s.
    ExpectGaps("step_concrete", 0.3996);
    sprint->OnSprintButton();
    // Lets the interval that was running at the walking speed end before the list is cleared, so
    // no measured gap mixes the two speeds.
    StepPhysics(20);
    ASSERT_FLOAT_EQ(controller->moveSpeed, 4.0f);
    AudioSystem::Instance()->ClearRecentPlays();
    StepPhysics(90);
    ExpectGaps("step_concrete", 0.3492);
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
}

// Two floors meet at z = 0 with their tops level. From z = -3 the edge is reached after 0.6 s,
// which leaves time for two steps on concrete, at about 0 and 0.32 s; the third, at about 0.65 s,
// is already on wood.
TEST_F(Footsteps, WalkingFromConcreteOntoWoodSwitchesTheStepSound) {
    Box("Concrete", {0, -0.5f, -10}, {10, 1, 20})->SetMaterial("Concrete");
    Box("Wood", {0, -0.5f, 10}, {10, 1, 20})->SetMaterial("Wood");
    MakePlayer({0, 0, -3});
    AddFootsteps();
    StepPhysics(5);
    Input::InjectKey(KeyCode::W, true);
    StepPhysics(75);  // 1.5 s at 5 m/s: to z = 4.5
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
    const std::vector<std::string> keys = testsupport::PlayedKeys();
    ASSERT_GE(keys.size(), 4u);
    const auto firstWood = std::find(keys.begin(), keys.end(), "step_wood");
    ASSERT_NE(firstWood, keys.end());
    EXPECT_GE(firstWood - keys.begin(), 2) << "a few steps on concrete first";
    // Everything before the first wooden step must be concrete and everything from it on wood, so
    // the sound changes exactly once.
    EXPECT_TRUE(
        std::all_of(keys.begin(), firstWood, [](const std::string& k) { return k == "step_concrete"; }));
    EXPECT_TRUE(std::all_of(firstWood, keys.end(), [](const std::string& k) { return k == "step_wood"; }));
    // Steps sound at the feet.
    EXPECT_NEAR(AudioSystem::Instance()->RecentPlays().back().position.y, 0.0f, 0.1f);
}

// The ground probe over one collider at a time.
class SurfaceKey : public Footsteps {
protected:
    // Builds a bare probe at the origin without a player, so the surface lookup can be called
    // directly. The entry "wood" is in lower case on purpose: it has to match "OldWOODPlanks",
    // whatever the case and although it is just a part of the name.
    FootstepAudioFPS* Probe() {
        GameObject* go = GameObject::Create("Feet");
        go->transform().SetPosition({0, 0, 0});
        auto* s = go->AddComponent<FootstepAudioFPS>();
        s->groundProbe = &go->transform();
        s->surfaceMap = {{"Concrete", "step_concrete", false},
                         {"wood", "step_wood", false},
                         {"Metal", "step_metal", true},
                         {"Carpet", "step_carpet", false}};
        return s;
    }
};

// Each row puts one box under the probe and asks for the key. A matching tag beats the material,
// so Wood tagged Metal gives step_metal. Reach is tested from both sides: a top face 0.5 m below
// the probe is found, one at 0.6 m is not.
TEST_F(SurfaceKey, ResolvesByTagThenMaterialNameElseTheDefault) {
    struct Case {
        const char* what;
        std::string material;
        std::string tag;
        float top;  // height of the collider's top face under the probe, metres
        bool trigger;
        const char* key;
    };
    const Case cases[] = {
        {"material", "Concrete", "Untagged", 0.0f, false, "step_concrete"},
        {"other case, inside the name", "OldWOODPlanks", "Untagged", 0.0f, false, "step_wood"},
        {"tag before material", "Wood", "Metal", 0.0f, false, "step_metal"},
        {"material matching no entry", "Glass", "Untagged", 0.0f, false, "step_concrete"},
        {"no material", "", "Untagged", 0.0f, false, "step_concrete"},
        {"nothing within 0.6 m", "Wood", "Untagged", -0.6f, false, "step_concrete"},
        {"within reach", "Wood", "Untagged", -0.5f, false, "step_wood"},
        {"triggers are not ground", "Wood", "Untagged", 0.0f, true, "step_concrete"},
    };
    FootstepAudioFPS* s = Probe();
    s->defaultFootstepKey = "step_concrete";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is 1 m tall, so its centre lies half a metre below the wanted top face.
        BoxCollider* ground = Box("Ground", {0, c.top - 0.5f, 0}, {4, 1, 4});
        ground->SetMaterial(c.material);
        ground->gameObject().SetTag(c.tag);
        ground->SetIsTrigger(c.trigger);
        EXPECT_EQ(s->ResolveSurfaceKey(), c.key);
        // Removed at once, so that the next row's box is the only ground under the probe.
        DestroyImmediate(&ground->gameObject());
    }
}

TEST_F(SurfaceKey, TheGroundMaskAndAMissingProbeGiveTheDefault) {
    FootstepAudioFPS* s = Probe();
    Box("Ground", {0, -0.5f, 0}, {4, 1, 4})->SetMaterial("Wood");
    EXPECT_EQ(s->ResolveSurfaceKey(), "step_wood");
    // All layers except the one the box lies on, so the probe looks straight through it.
    s->groundMask = ~(1u << kEnvironmentLayer);
    EXPECT_EQ(s->ResolveSurfaceKey(), "step_concrete");
    // The full mask comes back first, so that the missing probe alone explains the default in the
    // last check.
    s->groundMask = 0xffffffffu;
    s->groundProbe = nullptr;
    EXPECT_EQ(s->ResolveSurfaceKey(), "step_concrete");
}

// A landing sounds by the speed of the fall, and once per landing. The body then stands still, so
// no footstep may follow.
TEST_F(Footsteps, AFallFasterThanThreeMetresASecondLandsOnceALowDropDoesNot) {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60})->SetMaterial("Concrete");
    struct Case {
        float height;  // metres the feet start above the floor
        size_t landings;
    };
    // The ground flag comes on 0.3 m above the floor: from 1.5 m the body falls 1.2 m (4.9 m/s),
    // from 0.6 m only 0.3 m (2.4 m/s).
    for (const Case& c : {Case{1.5f, 1}, Case{0.6f, 0}}) {
        SCOPED_TRACE(c.height);
        AudioSystem::Instance()->ClearRecentPlays();
        MakePlayer({0, c.height, 0});
        AddFootsteps();
        StepPhysics(80);
        EXPECT_TRUE(controller->isGrounded);
        EXPECT_EQ(PlayTimes("land").size(), c.landings);
        EXPECT_TRUE(PlayTimes("step_concrete").empty()) << "standing still after landing";
        // Takes this player away, with a step for the physics to follow, before the next height
        // builds its own.
        DestroyImmediate(&controller->gameObject());
        StepPhysics();
    }
}

// Were the timer to keep its value while standing, the first step of a new walk would wait for the
// rest of the old interval.
TEST_F(Footsteps, StandingStillResetsTheTimerSoTheFirstStepSoundsAtOnce) {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60})->SetMaterial("Concrete");
    MakePlayer({0, 0, -20});
    AddFootsteps();
    StepPhysics(5);
    Input::InjectKey(KeyCode::W, true);
    // 0.2 s is shorter than the walking interval of 0.324 s, so exactly one step has sounded and
    // the timer is partway through.
    StepPhysics(10);  // a step, then 0.2 s into the next interval
    Input::InjectKey(KeyCode::W, false);
    ASSERT_EQ(PlayTimes("step_concrete").size(), 1u);
    EXPECT_GT(steps->timer(), 0.0f);
    StepPhysics(5);
    EXPECT_EQ(steps->timer(), 0.0f);
    Input::InjectKey(KeyCode::W, true);
    // Read before the first step of the new walk, so the difference below is the full delay from
    // pressing the key to hearing the step.
    const double started = Time::realtimeSinceStartup();
    StepPhysics(3);
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
    ASSERT_EQ(PlayTimes("step_concrete").size(), 2u);
    EXPECT_LE(PlayTimes("step_concrete").back() - started, 2 * Time::fixedDeltaTime() + 1e-6)
        << "the first frame that measured movement";
}

TEST_F(Footsteps, WithoutTheServiceOrTheBodyNothingPlays) {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60})->SetMaterial("Concrete");
    MakePlayer({0, 0, -20});
    AddFootsteps();
    // Taken away before the first physics step, so that not even the landing can sound.
    steps->controller = nullptr;
    StepPhysics(5);
    Input::InjectKey(KeyCode::W, true);
    StepPhysics(30);
    EXPECT_TRUE(testsupport::PlayedKeys().empty());
    steps->controller = controller;
    // The second half has the controller back and W still held, so the body keeps walking and the
    // missing audio service alone must keep it silent.
    DestroyImmediate(&AudioManager::Instance->gameObject());
    StepPhysics(30);
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
    EXPECT_TRUE(testsupport::PlayedKeys().empty());
}

}  // namespace
