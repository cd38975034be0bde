/*
 * Plays generated sine tones through a full engine and measures what comes out. Without a sound
 * card the engine renders to a loopback device, so the mixed output can be captured as interleaved
 * stereo floats and its level taken per channel. Time moves only through Step, which renders as
 * much sound as the step lasts, so clip ends and playhead positions can be checked to the frame.
 * Most tests place a listener and a source, run Listen and compare left with right. The tests at
 * the end ask for real output instead and cover a machine that has none.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "support/AudioMeasure.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::ChannelRms;
using testsupport::SineClip;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr size_t kFramesPerStep = 800;  // 48 kHz x 1/60 s

class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // A mixer parameter set by one test, or a clip put in by hand, could otherwise stay cached
        // and change the levels another test measures.
        Assets::ClearCache();
        EngineTest::SetUp();
        audio = AudioSystem::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(audio, nullptr);
        audio->SetCaptureEnabled(true);
    }

    AudioListener* MakeListener(const Vec3& position = Vec3(0), float yawDegrees = 0) {
        GameObject* go = GameObject::Create("Listener");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(Vec3(0, yawDegrees, 0));
        return go->AddComponent<AudioListener>();
    }

    // Nothing sounds until a test calls Play, and looping keeps a short clip from ending during a
    // measurement. With linear rolloff from 1 to 20 m the gain is 1 up to 1 m, then 1 - (d - 1) /
    // 19, and 0 from 20 m on.
    AudioSource* MakeSource(const std::shared_ptr<AudioClip>& clip, const Vec3& position,
                            float blend = 1.0f) {
        GameObject* go = GameObject::Create("Source");
        go->transform().SetPosition(position);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->spatialBlend = blend;
        s->rolloffMode = AudioRolloffMode::Linear;
        s->minDistance = 1;
        s->maxDistance = 20;
        s->loop = true;
        return s;
    }

    // Plays `source` alone for `frames` frames and returns what was heard after the first frame
    // (OpenAL ramps a new voice's gain in over its first samples).
    std::vector<float> Listen(AudioSource& source, int frames = 12) {
        // Clearing first and stopping afterwards keeps sources out of each other's measurements
        // when a test calls this several times.
        audio->ClearCapturedOutput();
        source.Play();
        Step(frames);
        source.Stop();
        std::vector<float> heard = audio->CapturedOutput();
        // Drops 800 frames of two samples each, so the default of 12 steps leaves 11. With fewer
        // than one step there would be nothing to erase and the range would be invalid.
        heard.erase(heard.begin(), heard.begin() + kFramesPerStep * 2);
        return heard;
    }

    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, HeadlessEngineRendersOnTheLoopbackDevice) {
    EXPECT_STREQ(audio->BackendName(), "loopback");
    EXPECT_EQ(audio->OutputSampleRate(), 48000);
    EXPECT_EQ(audio->OutputChannels(), 2);
}

TEST_F(AudioSourceTest, EachFrameRendersExactlyItsRealDelta) {
    Step(10);
    EXPECT_EQ(audio->CapturedOutput().size(), 10 * kFramesPerStep * 2);
    // Real time keeps the mixer running while the game is paused.
    Time::SetTimeScale(0);
    audio->ClearCapturedOutput();
    // 0.01 s at 48 kHz is 480 frames per step, rendered in full although game time stands still.
    Step(3, 0.01f);
    EXPECT_EQ(audio->CapturedOutput().size(), 3 * 480u * 2);
    // Fractions of a frame carry over: 3 x 1/7 s is 20571.43 frames, so 20571 now.
    audio->ClearCapturedOutput();
    Step(3, 1.0f / 7.0f);
    EXPECT_EQ(audio->CapturedOutput().size() / 2, 20571u);
}

TEST_F(AudioSourceTest, ThreeDSourceIsLoudNearTheListenerAndSilentBeyondMaxDistance) {
    MakeListener();
    auto tone = SineClip("tone", 1.0f);
    // At 0.5 m the source is inside the minimum distance, so its gain is 1 and this level can
    // serve as the reference for the others.
    AudioSource* near = MakeSource(tone, Vec3(0.5f, 0, 0));
    const double nearLevel = ChannelRms(Listen(*near), 1);
    // 0.5-peak sine panned fully right.
    EXPECT_NEAR(nearLevel, 0.3536, 0.01);

    near->transform().SetPosition(Vec3(10.5f, 0, 0));  // linear: 1 - 9.5 / 19 = 0.5
    const double halfway = ChannelRms(Listen(*near), 1);
    // Dividing by the near level leaves only the rolloff, whatever the tone's own loudness.
    EXPECT_NEAR(halfway / nearLevel, 0.5, 0.02);

    near->transform().SetPosition(Vec3(25.0f, 0, 0));  // past the 20 m maximum
    const std::vector<float> far = Listen(*near);
    EXPECT_LT(ChannelRms(far, 0), 1e-6);
    EXPECT_LT(ChannelRms(far, 1), 1e-6);
}

TEST_F(AudioSourceTest, ThreeDSourcePansToItsSide) {
    MakeListener();
    auto tone = SineClip("tone", 1.0f);
    AudioSource* s = MakeSource(tone, Vec3(3, 0, 0));
    const std::vector<float> right = Listen(*s);
    // Channel 0 is left and 1 is right. A factor of 10 is 20 dB, far more than a slight lean to
    // one side.
    EXPECT_GT(ChannelRms(right, 1), 10 * ChannelRms(right, 0));

    s->transform().SetPosition(Vec3(-3, 0, 0));
    const std::vector<float> left = Listen(*s);
    EXPECT_GT(ChannelRms(left, 0), 10 * ChannelRms(left, 1));

    s->transform().SetPosition(Vec3(0, 0, 3));  // straight ahead: even
    const std::vector<float> ahead = Listen(*s);
    EXPECT_NEAR(ChannelRms(ahead, 0), ChannelRms(ahead, 1), 1e-4);
}

struct TurnCase {
    float listenerYaw;
    Vec3 source;
    int louderChannel;  // 0 left, 1 right
};

TEST_F(AudioSourceTest, ListenerTurnDecidesTheSide) {
    // The world is left-handed with a positive yaw turning right: facing +X, world +Z is on the left.
    const TurnCase cases[] = {
        {180.0f, Vec3(3, 0, 0), 0},
        {90.0f, Vec3(0, 0, 3), 0},
        {90.0f, Vec3(0, 0, -3), 1},
        {-90.0f, Vec3(0, 0, 3), 1},
    };
    auto tone = SineClip("tone", 1.0f);
    AudioListener* listener = MakeListener();
    AudioSource* s = MakeSource(tone, Vec3(0));
    for (const TurnCase& c : cases) {
        listener->transform().SetEulerAngles(Vec3(0, c.listenerYaw, 0));
        s->transform().SetPosition(c.source);
        const std::vector<float> heard = Listen(*s);
        EXPECT_GT(ChannelRms(heard, c.louderChannel), 10 * ChannelRms(heard, 1 - c.louderChannel))
            << "yaw " << c.listenerYaw << " source z " << c.source.z;
    }
}

TEST_F(AudioSourceTest, TwoDSourceIsCentredAndFullWhereverItIs) {
    MakeListener();
    auto tone = SineClip("tone", 1.0f);
    // 300 m is far past the maximum distance, so any trace of 3D treatment would silence the tone
    // or push it to the right.
    AudioSource* s = MakeSource(tone, Vec3(300, 0, 0), 0.0f);
    const std::vector<float> heard = Listen(*s);
    EXPECT_NEAR(ChannelRms(heard, 0), ChannelRms(heard, 1), 1e-5);
    // Only a lower bound: the tone's level of about 0.354 gives 0.177 per channel if the amplitude
    // is halved and 0.25 if the power is, and both pass.
    EXPECT_GT(ChannelRms(heard, 0), 0.15);
}

TEST_F(AudioSourceTest, HalfBlendHearsHalfTheRolloffAndPansPartWay) {
    MakeListener();
    auto tone = SineClip("tone", 1.0f);
    AudioSource* s = MakeSource(tone, Vec3(25, 0, 0), 0.5f);  // beyond max: the 3D half is silent
    const std::vector<float> heard = Listen(*s);
    // The reference is the same tone at the same place but fully 2D. Listen has stopped the first
    // source by now, so each is measured alone.
    AudioSource* twoD = MakeSource(tone, Vec3(25, 0, 0), 0.0f);
    const std::vector<float> full = Listen(*twoD);
    // Panning moves level between the channels, so the sums are compared. The 2D half has gain 1
    // and the 3D half 0, which makes 0.5 at equal blend.
    const double total = ChannelRms(heard, 0) + ChannelRms(heard, 1);
    const double fullTotal = ChannelRms(full, 0) + ChannelRms(full, 1);
    EXPECT_GT(ChannelRms(heard, 1), ChannelRms(heard, 0));  // leaning right, not fully
    EXPECT_GT(ChannelRms(heard, 0), 0.01);
    EXPECT_NEAR(total / fullTotal, 0.5, 0.1);
}

TEST_F(AudioSourceTest, MixerGroupVolumeAndMuteScaleTheSource) {
    auto tone = SineClip("tone", 1.0f);
    // No listener is made: a 2D source has to be heard without one.
    AudioSource* s = MakeSource(tone, Vec3(0), 0.0f);
    const double plain = ChannelRms(Listen(*s), 0);
    s->outputAudioMixerGroup = AudioMixerGroup::Find("Mixers/Main:SFX");
    ASSERT_TRUE(s->outputAudioMixerGroup);
    // -6.0206 dB is a linear gain of 0.5. The ratio below comes out at 0.5 only while the game's
    // mixer adds no other gain between SFX and its root.
    ASSERT_TRUE(s->outputAudioMixerGroup.audioMixer()->SetFloat("MasterVol", -6.0206f));
    EXPECT_NEAR(ChannelRms(Listen(*s), 0) / plain, 0.5, 0.01);
    s->mute = true;
    EXPECT_LT(ChannelRms(Listen(*s), 0), 1e-6);
}

TEST_F(AudioSourceTest, ChangesApplyToASoundAlreadyPlaying) {
    auto tone = SineClip("tone", 2.0f);
    AudioSource* s = MakeSource(tone, Vec3(0), 0.0f);
    s->Play();
    Step(5);
    audio->ClearCapturedOutput();
    s->volume = 0.0f;
    Step(5);
    // The first step after the change is left out, as the gain may still be ramping down in it. A
    // volume of 0 silences the sound but must not end it.
    EXPECT_LT(ChannelRms(audio->CapturedOutput(), 0, kFramesPerStep), 1e-6);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotAtPointEndsWhenItsClipEnds) {
    MakeListener();
    auto clip = SineClip("blip", 0.25f);  // 15 frames of 1/60 s
    AudioSource* s = AudioSource::PlayClipAtPoint(clip, Vec3(2, 0, 0), 1.0f);
    ASSERT_NE(s, nullptr);
    // This reference turns false when the object is destroyed, whereas the raw pointer s would
    // dangle, so only the reference is looked at after the last step.
    Ref<GameObject> object = &s->gameObject();
    EXPECT_EQ(object->name(), "One shot audio");
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    Step(14);
    ASSERT_TRUE(object);
    EXPECT_TRUE(s->isPlaying());
    Step(1);
    EXPECT_FALSE(object) << "destroyed at the end of the frame in which the clip ended";
    const std::vector<float>& heard = audio->CapturedOutput();
    // Looks at a late step, after 13 of the 15, to show that the clip really sounded up to its
    // end.
    EXPECT_GT(ChannelRms(heard, 1, 13 * kFramesPerStep, 14 * kFramesPerStep), 0.1);
    audio->ClearCapturedOutput();
    Step(2);
    EXPECT_LT(ChannelRms(audio->CapturedOutput(), 1), 1e-6);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopEndsAll) {
    auto loop = SineClip("loop", 0.5f, 220.0f);
    auto blip = SineClip("blip", 0.1f, 880.0f);
    AudioSource* s = MakeSource(loop, Vec3(0), 0.0f);
    s->Play();
    s->PlayOneShot(blip, 0.5f);
    s->PlayOneShot(blip, 0.5f);
    Step(3);
    // One record for the loop and one for each one-shot, as the second blip does not replace the
    // first.
    EXPECT_EQ(audio->RecentPlays().size(), 3u);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // A one-shot alone keeps the source playing until it ends.
    s->PlayOneShot(blip);
    Step(1);
    EXPECT_TRUE(s->isPlaying());
    // The blip lasts 0.1 s, or 6 steps. Together with the step above, 7 have passed.
    Step(6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlayheadAndUnPauseGoesOn) {
    auto tone = SineClip("tone", 2.0f);
    AudioSource* s = MakeSource(tone, Vec3(0), 0.0f);
    s->loop = false;
    s->Play();
    Step(30);
    // 30 steps of 1/60 s are 0.5 s. The playhead must read the same after another 30 steps in
    // pause and reach 1.0 only after UnPause.
    EXPECT_NEAR(s->time(), 0.5f, 0.001f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    audio->ClearCapturedOutput();
    Step(30);
    EXPECT_NEAR(s->time(), 0.5f, 0.001f);
    EXPECT_LT(ChannelRms(audio->CapturedOutput(), 0, kFramesPerStep), 1e-6);
    s->UnPause();
    Step(30);
    EXPECT_NEAR(s->time(), 1.0f, 0.001f);
    s->SetTime(1.9f);
    // 0.1 s of the 2 s clip is left and 7 steps last about 0.117 s, so the clip runs out. Its
    // playhead then goes back to 0.
    Step(7);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndPitchChangesTheRate) {
    auto tone = SineClip("tone", 0.1f);
    AudioSource* s = MakeSource(tone, Vec3(0), 0.0f);
    s->Play();
    // One second is ten rounds of the 0.1 s clip, so the source is seen to survive many loop
    // points.
    Step(60);
    EXPECT_TRUE(s->isPlaying());
    s->loop = false;
    s->clip = SineClip("half", 0.5f);
    s->pitch = 2.0f;  // 0.5 s of clip in 0.25 s
    s->Play();
    // At double pitch the clip lasts 15 steps: still playing after 14, over after 16.
    Step(14);
    EXPECT_TRUE(s->isPlaying());
    Step(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    auto tone = SineClip("tone", 1.0f);
    AudioSource* s = MakeSource(tone, Vec3(0), 0.0f);
    // Set only now, so that the sound at the end of the test can come from nothing but the object
    // being enabled again.
    s->playOnAwake = true;
    s->Play();
    Step(2);
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    LogCapture log;
    s->Play();
    EXPECT_TRUE(log.ContainsFragment("cannot play a disabled audio source"));
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, SceneFileSourcePlaysOnAwakeWithItsDesignerFields) {
    // Puts the generated clip into the cache under the key that the scene names, so no sound file
    // is needed.
    Assets::Put("Audio/test_tone", SineClip("test_tone", 1.0f));
    // The position, distances and mode make a 3D source 4 m out, inside its 2 to 30 m range. The
    // scene itself has no listener, yet the radio is expected to be heard.
    const nlohmann::json scene = {{"objects",
                                   {{{"id", 1},
                                     {"name", "Radio"},
                                     {"position", {4, 0, 0}},
                                     {"components",
                                      {{{"type", "AudioSource"},
                                        {"clip", "Audio/test_tone"},
                                        {"volume", 0.5},
                                        {"loop", true},
                                        {"spatialBlend", 1},
                                        {"minDistance", 2},
                                        {"maxDistance", 30},
                                        {"rolloffMode", "Linear"},
                                        {"outputAudioMixerGroup", "Mixers/Main:Ambience"},
                                        {"customRolloffCurve", {{"points", {{0, 1}, {1, 0}}}}}}}}}}}};
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "RadioTest"));
    GameObject* radio = GameObject::Find("Radio");
    ASSERT_NE(radio, nullptr);
    auto* s = radio->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // No step has run yet, so loading the scene alone has to start the sound.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_EQ(s->outputAudioMixerGroup.name(), "Ambience");
    EXPECT_FLOAT_EQ(s->maxDistance, 30.0f);
    // The curve is read from the file even though the linear mode is the one chosen.
    ASSERT_EQ(s->customRolloffCurve.points.size(), 2u);
    Step(6);
    EXPECT_GT(ChannelRms(audio->CapturedOutput(), 1, kFramesPerStep), 0.01);
}

TEST_F(AudioSourceTest, LoopbackOutputIsIdenticalRunToRun) {
    auto run = [this] {
        audio->ClearCapturedOutput();
        MakeListener(Vec3(0), 30);
        AudioSource* a = MakeSource(SineClip("a", 0.3f, 330.0f), Vec3(2, 0, 1));
        AudioSource* b = MakeSource(SineClip("b", 0.2f, 550.0f), Vec3(-1, 0, 4), 0.5f);
        a->Play();
        b->Play();
        // Source a slides from x = 2 to x = -1.8 in front of a turned listener, so gain and
        // panning change with every step and any dependence on timing would show in the samples.
        for (int i = 0; i < 20; ++i) {
            a->transform().SetPosition(Vec3(2.0f - 0.2f * i, 0, 1));
            Step(1);
        }
        return audio->CapturedOutput();
    };
    const std::vector<float> first = run();
    // Ends the engine and starts a new one in mid-test, so that no voice or mixer state carries
    // over. SetUp also renews the audio pointer, which the lambda reads through this; gtest's own
    // TearDown later ends the second engine.
    TearDown();
    SetUp();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality of floats is intended: a tolerance would hide small differences between runs.
    EXPECT_TRUE(first == second);
}

TEST_F(AudioSourceTest, RecentPlaysNameWhatStartedAndWhere) {
    AudioSource* s = MakeSource(SineClip("door_open", 0.1f), Vec3(1, 2, 3));
    s->Play();
    AudioSource::PlayClipAtPoint(SineClip("door_close", 0.1f), Vec3(4, 5, 6));
    // Taken as a copy, in the order the sounds started, so clearing the system's own list
    // afterwards does not affect it.
    const std::vector<AudioPlayRecord> plays = audio->RecentPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip->name(), "door_open");
    EXPECT_EQ(plays[1].clip->name(), "door_close");
    EXPECT_EQ(plays[1].position, Vec3(4, 5, 6));
    audio->ClearRecentPlays();
    EXPECT_TRUE(audio->RecentPlays().empty());
}

class AudioDeviceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which starts the engine with these options.
        options_.audioOutput = true;
        EngineTest::SetUp();
    }
};

TEST_F(AudioDeviceTest, WithoutASoundCardTheGameRunsSilentWithOneLogLine) {
    AudioSystem* audio = AudioSystem::Instance();
    if (std::string(audio->BackendName()) == "device") GTEST_SKIP() << "this machine has a sound card";
    EXPECT_STREQ(audio->BackendName(), "null");
    // Playback still keeps time: a one-shot ends when its clip would.
    GameObject* go = GameObject::Create("S");
    auto* s = go->AddComponent<AudioSource>();
    s->clip = SineClip("tone", 0.5f);
    s->Play();
    // 0.5 s is 30 steps, so the clip must still play after 29 and be over after 31, although
    // nothing is rendered to a device.
    Step(29);
    EXPECT_TRUE(s->isPlaying());
    Step(2);
    EXPECT_FALSE(s->isPlaying());
}

// Uses no fixture, because the log capture has to exist before the engine starts in order to see
// the lines of its start-up.
TEST(AudioDeviceLog, MissingSoundCardIsLoggedOnce) {
    LogCapture log;
    EngineOptions options;
    options.audioOutput = true;
    Engine engine(options);
    if (std::string(AudioSystem::Instance()->BackendName()) == "device")
        GTEST_SKIP() << "this machine has a sound card";
    int lines = 0;
    // rfind with position 0 matches only at the start of the text, so this counts each line with
    // the audio prefix. A second message of any wording would fail the test.
    for (const LogLine& line : log.Lines())
        lines += line.text.rfind("[Audio]", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("[Audio] no sound device could be opened; the game runs silent"));
}

}  // namespace
