// The plain footstep player: random clips of its lists on its own source.
#include "player/Player/FPSFootstepAudio.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/AudioMeasure.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;
using testsupport::SineClip;

namespace {

// Puts the footstep player and its own audio source on the player's object. The walk starts at z =
// -20, which leaves room for the longest one here: 200 steps at 5 m/s are 20 m.
class PlainFootsteps : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Floor();
        MakePlayer({0, 0, -20});
        source = controller->gameObject().AddComponent<AudioSource>();
        // Keeps the source from starting by itself, so the recorded plays come from footsteps.
        source->playOnAwake = false;
        steps = controller->gameObject().AddComponent<FPSFootstepAudio>();
        steps->audioSource = source;
        steps->controller = controller;
        steps->rb = body;
        steps->walkClips = {SineClip("walk_a", 0.1f), SineClip("walk_b", 0.1f)};
        steps->crouchClips = {SineClip("crouch_a", 0.1f)};
        StepPhysics(5);
        // Drops anything recorded while the body settled, so the tests count from an empty list.
        AudioSystem::Instance()->ClearRecentPlays();
    }
    // Holds W for the given number of physics steps; the extra step after the release lets the
    // controller see the key go up.
    void Walk(int frames) {
        Input::InjectKey(KeyCode::W, true);
        StepPhysics(frames);
        Input::InjectKey(KeyCode::W, false);
        StepPhysics();
    }
    // Start times of the recorded plays in the order they were recorded; the tests subtract
    // neighbours to get the step interval.
    std::vector<double> Times() const {
        std::vector<double> t;
        for (const AudioPlayRecord& r : AudioSystem::Instance()->RecentPlays())
            t.push_back(r.realtime);
        return t;
    }

    AudioSource* source = nullptr;
    FPSFootstepAudio* steps = nullptr;
};

// Four seconds at one step per 0.5 s give about eight plays, so seven is a bound with some slack.
// A gap may be off by one 0.02 s frame, since steps are started on whole frames.
TEST_F(PlainFootsteps, WalkingPlaysRandomWalkClipsEveryIntervalAndSaysWhich) {
    LogCapture log;
    Walk(200);
    std::set<std::string> names;
    for (const AudioPlayRecord& r : AudioSystem::Instance()->RecentPlays())
        names.insert(r.clip->name());
    EXPECT_EQ(names, (std::set<std::string>{"walk_a", "walk_b"}));
    const std::vector<double> t = Times();
    ASSERT_GE(t.size(), 7u);
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_NEAR(t[i] - t[i - 1], 0.5, 0.02 + 1e-6);
    EXPECT_TRUE(log.Contains("Oynatılan ses: walk_a") || log.Contains("Oynatılan ses: walk_b"));
}

// The crouched interval is 0.75 s, so the same four seconds hold about five plays. The list is
// cleared after the crouch has settled, which keeps standing steps out of the comparison.
TEST_F(PlainFootsteps, CrouchedStepsUseTheCrouchListAtALongerInterval) {
    controller->ToggleCrouch();
    StepPhysics(10);
    AudioSystem::Instance()->ClearRecentPlays();
    Walk(200);
    for (const AudioPlayRecord& r : AudioSystem::Instance()->RecentPlays())
        EXPECT_EQ(r.clip->name(), "crouch_a");
    const std::vector<double> t = Times();
    ASSERT_GE(t.size(), 4u);
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_NEAR(t[i] - t[i - 1], 0.75, 0.02 + 1e-6);
}

TEST_F(PlainFootsteps, CrouchedWithoutCrouchClipsFallsBackToTheWalkList) {
    steps->crouchClips.clear();
    controller->ToggleCrouch();
    StepPhysics(10);
    AudioSystem::Instance()->ClearRecentPlays();
    Walk(40);
    // Stops the test here when nothing played, because the next line reads the first record.
    ASSERT_FALSE(AudioSystem::Instance()->RecentPlays().empty());
    // rfind with position 0 looks for the prefix at the very start, so either walk clip passes.
    EXPECT_EQ(AudioSystem::Instance()->RecentPlays()[0].clip->name().rfind("walk_", 0), 0u);
}

TEST_F(PlainFootsteps, NoClipWarnsAndPlaysNothing) {
    steps->walkClips.clear();
    LogCapture log;
    // 0.6 s is longer than one interval, so a step does come due and has to find the empty list.
    Walk(30);
    EXPECT_TRUE(log.Contains("Footstep clip atanmadı!"));
    EXPECT_TRUE(AudioSystem::Instance()->RecentPlays().empty());
}

}  // namespace
