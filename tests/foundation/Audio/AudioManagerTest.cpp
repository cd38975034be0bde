/*
 * Exercises the audio service from key lookup to audible output: the source pool and its handles,
 * the two music sources and their fades, and the ducking of the music through a mixer parameter.
 * Each test builds its own service with MakeManager, plays by key, advances time with Step and
 * reads back sources, counters or the mixer. Timing matters throughout, because cross-fades and
 * ducking run on game time while the music stop fade runs on real time. Most expected volumes
 * follow from the frame length divided by the fade length.
 */
#include "foundation/Audio/AudioManager.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "foundation/Audio/SoundLibrary.h"
#include "support/AudioMeasure.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::SineClip;

namespace {

constexpr float kDt = 0.1f;  // one frame of these tests, in seconds

class AudioManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The cache outlives a single test: without this, a library put there by one test or a
        // duck value written to the mixer could show up in the next.
        Assets::ClearCache();
        EngineTest::SetUp();
        // The lengths matter to the tests: 0.25 s ends between the second and third frame of 0.1
        // s, while 5 s outlasts the pool tests.
        shortClip = SineClip("short", 0.25f);
        longClip = SineClip("long", 5.0f);
        trackOne = SineClip("track_one", 10.0f, 220.0f);
        trackTwo = SineClip("track_two", 10.0f, 330.0f);
    }

    // A service with a few test sounds; `configure` may change settings before it wakes.
    AudioManager* MakeManager(const std::function<void(AudioManager&)>& configure = {}) {
        GameObject* go = GameObject::Create("Audio");
        // Waking has to come last, after `configure`, because the lists, pool size and mixer must
        // be set by then.
        go->SetActive(false);
        auto* m = go->AddComponent<AudioManager>();
        m->mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
        m->musicGroup = AudioMixerGroup::Find("Mixers/Main:Music");
        m->sfxGroup = AudioMixerGroup::Find("Mixers/Main:SFX");
        m->uiGroup = AudioMixerGroup::Find("Mixers/Main:UI");
        m->ui.push_back(Def("click", shortClip));
        m->sfx.push_back(Def("thud", shortClip));
        m->sfx.push_back(Def("hum", longClip, true));
        m->ambience.push_back(Def("wind", longClip, true, true));
        m->ambience.push_back(Def("gust", shortClip, false, true));
        m->music.push_back(Def("one", trackOne));
        m->music.push_back(Def("two", trackTwo));
        if (configure) configure(*m);
        go->SetActive(true);
        return m;
    }

    static AudioManager::AudioDef Def(std::string key, std::shared_ptr<AudioClip> clip, bool loop = false,
                                      bool spatial = false) {
        AudioManager::AudioDef d;
        d.key = std::move(key);
        d.clip = clip;
        d.loop = loop;
        d.spatial = spatial;
        return d;
    }

    // Reads the mixer asset itself and not the service's reference, so it also works when the
    // service has no mixer. The result is dereferenced unchecked, so the asset must have this
    // parameter.
    float DuckDb() const { return *AssetRef<AudioMixer>::Load("Mixers/Main")->GetFloat("MusicVolDuck"); }

    std::shared_ptr<AudioClip> shortClip, longClip, trackOne, trackTwo;
};

TEST_F(AudioManagerTest, KeyOfTheLaterListWinsWhateverOperationPlaysIt) {
    auto other = SineClip("door_music", 1.0f);
    AudioManager* m = MakeManager([&](AudioManager& a) {
        a.sfx.push_back(Def("door_open", shortClip));
        a.music.push_back(Def("door_open", other));
    });
    // The key is in both sfx and music. The call asks for the SFX category, yet the music entry's
    // clip plays: the category does not narrow the lookup.
    const AudioHandle h = m->PlayByKey("door_open", AudioManager::Category::SFX, Vec3(0), nullptr);
    ASSERT_TRUE(m->Resolve(h));
    EXPECT_EQ(m->Resolve(h)->clip.Get(), other.get());
}

TEST_F(AudioManagerTest, LibraryAssetEntriesComeBeforeTheComponentsOwnOfTheSameList) {
    auto fromLibrary = SineClip("lib", 1.0f);
    auto library = std::make_shared<SoundLibrary>();
    library->sfx.push_back(Def("bang", fromLibrary));
    library->sfx.push_back(Def("only_library", fromLibrary));
    // Puts the library in the cache under a name, so that Load finds it there without a file.
    Assets::Put("Audio/TestLibrary", library);
    AudioManager* m = MakeManager([&](AudioManager& a) {
        a.library = AssetRef<SoundLibrary>::Load("Audio/TestLibrary");
        a.sfx.push_back(Def("bang", shortClip));
    });
    // Both lists hold "bang". The library's entries go in first and the later one wins, so a
    // component can override a shared sound, while keys found just in the library stay reachable.
    EXPECT_EQ(m->FindDef("bang")->clip.Get(), shortClip.get());
    EXPECT_EQ(m->FindDef("only_library")->clip.Get(), fromLibrary.get());
}

TEST_F(AudioManagerTest, MissingKeyOrClipWarnsAndPlaysNothing) {
    AudioManager* m = MakeManager([&](AudioManager& a) { a.sfx.push_back(Def("no_clip", nullptr)); });
    LogCapture log;
    EXPECT_FALSE(m->PlayAmbience("nope", Vec3(0)));
    m->PlayUI("");
    m->PlaySfxAt("no_clip", Vec3(0));
    EXPECT_TRUE(log.Contains("[Audio] key not found/empty: nope"));
    EXPECT_TRUE(log.Contains("[Audio] key not found/empty: "));
    EXPECT_TRUE(log.Contains("[Audio] key not found/empty: no_clip"));
    // The failed plays must not take a source from the pool, so all 16 are still idle.
    EXPECT_EQ(m->activeOneShotCount(), 0);
    EXPECT_EQ(m->idleSourceCount(), 16);
}

TEST_F(AudioManagerTest, EntryVolumeAtOrBelowZeroPlaysAtOne) {
    AudioManager* m = MakeManager([&](AudioManager& a) {
        AudioManager::AudioDef d = Def("quiet", shortClip);
        // A volume of 0 is read as not set and played at 1, so an entry cannot be muted this way;
        // 0.5 is kept as it is.
        d.volume = 0;
        a.sfx.push_back(d);
        d.key = "half";
        d.volume = 0.5f;
        a.sfx.push_back(d);
    });
    EXPECT_FLOAT_EQ(m->Resolve(m->PlayByKey("quiet", AudioManager::Category::SFX, Vec3(0), nullptr))->volume,
                    1.0f);
    EXPECT_FLOAT_EQ(m->Resolve(m->PlayByKey("half", AudioManager::Category::SFX, Vec3(0), nullptr))->volume,
                    0.5f);
}

TEST_F(AudioManagerTest, PlacementAndRoutingByCategory) {
    AudioManager* m = MakeManager([&](AudioManager& a) {
        AudioManager::AudioDef d = Def("spatial_click", shortClip, false, true);
        // Lies below the 0.9 minimum for spatial entries on purpose, so the play has to raise it.
        d.spatialBlend = 0.3f;
        a.ui.push_back(d);
    });
    // A UI play of a spatial entry is 3D at the world origin, at least 0.9 of it.
    m->PlayUI("spatial_click");
    const AudioPlayRecord played = AudioSystem::Instance()->RecentPlays().back();
    EXPECT_EQ(played.clip.get(), shortClip.get());
    EXPECT_FLOAT_EQ(played.spatialBlend, 0.9f);
    EXPECT_EQ(played.position, Vec3(0));
    AudioSource* s = m->Resolve(m->PlayByKey("spatial_click", AudioManager::Category::UI, Vec3(0), nullptr));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->outputAudioMixerGroup.name(), "UI");
    // A footstep is 3D where it is asked for, with the service's distances and roll-off.
    s = m->Resolve(m->PlayByKey("thud", AudioManager::Category::Footstep, Vec3(3, 0, 4), nullptr, true));
    // The "thud" entry is not spatial, so the full 3D blend comes from the call and not from the
    // entry.
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    EXPECT_EQ(s->transform().position(), Vec3(3, 0, 4));
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Custom);
    EXPECT_FLOAT_EQ(s->maxDistance, 25.0f);
    EXPECT_EQ(s->outputAudioMixerGroup.name(), "SFX");
    // 2D plays hang under the world root.
    s = m->Resolve(m->PlayByKey("click", AudioManager::Category::UI, Vec3(0), nullptr));
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.0f);
    EXPECT_EQ(s->transform().parent(), m->worldRoot());
    EXPECT_FALSE(s->loop);
}

TEST_F(AudioManagerTest, OneShotsGoBackToThePoolWhenTheirClipEnds) {
    AudioManager* m = MakeManager();
    m->PlayUI("click");
    EXPECT_EQ(m->activeOneShotCount(), 1);
    // The default pool holds 16 sources; one is in use.
    EXPECT_EQ(m->idleSourceCount(), 15);
    Step(2, kDt);
    EXPECT_EQ(m->activeOneShotCount(), 1);  // 0.2 s of a 0.25 s clip
    Step(2, kDt);
    // After 0.4 s the 0.25 s clip has ended and the service has taken its source back without any
    // call from the holder.
    EXPECT_EQ(m->activeOneShotCount(), 0);
    EXPECT_EQ(m->idleSourceCount(), 16);
}

TEST_F(AudioManagerTest, PoolGrowsToTheLargestBurstAndNeverShrinks) {
    AudioManager* m = MakeManager();
    for (int i = 0; i < 17; ++i)
        m->PlayUI("click");
    // The 17th play finds the 16 pooled sources busy, so a new one is made instead of dropping the
    // sound or cutting another off. The second burst below reuses all 17.
    EXPECT_EQ(m->pooledSourceCount(), 17);
    EXPECT_EQ(m->idleSourceCount(), 0);
    Step(5, kDt);
    EXPECT_EQ(m->idleSourceCount(), 17);
    for (int i = 0; i < 17; ++i)
        m->PlayUI("click");
    EXPECT_EQ(m->pooledSourceCount(), 17);
}

TEST_F(AudioManagerTest, AmbienceOfANonLoopingEntryIsRecycledLikeAOneShot) {
    AudioManager* m = MakeManager();
    const AudioHandle gust = m->PlayAmbience("gust", Vec3(1, 0, 0));
    const AudioHandle wind = m->PlayAmbience("wind", Vec3(1, 0, 0));
    EXPECT_FALSE(m->Resolve(gust)->loop);
    EXPECT_TRUE(m->Resolve(wind)->loop);
    Step(4, kDt);
    // The handle of a sound that ended by itself resolves to null, so a holder has to check before
    // using it. The looping "wind" stays out until StopAndRelease.
    EXPECT_EQ(m->Resolve(gust), nullptr);
    ASSERT_NE(m->Resolve(wind), nullptr);
    EXPECT_TRUE(m->Resolve(wind)->isPlaying());
    m->StopAndRelease(wind);
    EXPECT_EQ(m->idleSourceCount(), 16);
}

TEST_F(AudioManagerTest, FollowedSourceGoesWithItsFollowObjectAndIsForgotten) {
    AudioManager* m = MakeManager();
    GameObject* carrier = GameObject::Create("Carrier");
    // The sound loops, so it could not end by itself within this test; what ends it is the loss of
    // the object it follows.
    m->PlaySfxAt("hum", Vec3(2, 0, 0), &carrier->transform());
    EXPECT_EQ(m->activeOneShotCount(), 1);
    Destroy(carrier);
    Step(1, kDt);
    Step(1, kDt);
    // The source was destroyed along with its carrier, so it cannot return to the queue. The
    // service has to drop it from its counts, which leaves 15 sources and not 16.
    EXPECT_EQ(m->activeOneShotCount(), 0);
    EXPECT_EQ(m->pooledSourceCount(), 15);
    EXPECT_EQ(m->idleSourceCount(), 15);
}

TEST_F(AudioManagerTest, ReleasingTwiceQueuesTheSourceOnce) {
    AudioManager* m = MakeManager();
    const AudioHandle wind = m->PlayAmbience("wind", Vec3(0));
    m->StopAndRelease(wind);
    m->StopAndRelease(wind);
    m->StopAndRelease(AudioHandle{});
    // A source queued twice could be handed to two holders at once. The second release and the
    // empty handle must both change nothing.
    EXPECT_EQ(m->idleSourceCount(), 16);
}

// Repaired: a caller that kept a handle to a source the pool has since given to someone else
// could stop that other sound (or keep fading it). Now each hand-out has a generation.
TEST_F(AudioManagerTest, StaleHandleCannotReachTheSourcesNextHolder) {
    // With a single source, the second play is bound to reuse the first one's, which makes the old
    // handle stale.
    AudioManager* m = MakeManager([](AudioManager& a) { a.poolSize = 1; });
    const AudioHandle gust = m->PlayAmbience("gust", Vec3(0));  // a one-shot: recycled by itself
    AudioSource* first = m->Resolve(gust);
    Step(4, kDt);
    const AudioHandle wind = m->PlayAmbience("wind", Vec3(0));
    ASSERT_EQ(m->Resolve(wind), first) << "the one pooled source is handed out again";
    EXPECT_EQ(m->Resolve(gust), nullptr);
    // Releasing through the stale handle must leave the source alone, since "wind" now holds it.
    m->StopAndRelease(gust);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(m->Resolve(wind), first);
}

TEST_F(AudioManagerTest, MusicCutsOverWhenNothingPlays) {
    AudioManager* m = MakeManager();
    m->PlayMusic("one");
    // With nothing to fade from, the track starts on the first source at full volume straight
    // away.
    EXPECT_FALSE(m->musicCrossing());
    EXPECT_TRUE(m->musicA()->isPlaying());
    EXPECT_FLOAT_EQ(m->musicA()->volume, 1.0f);
    EXPECT_FALSE(m->musicB()->isPlaying());
    EXPECT_EQ(m->musicA()->outputAudioMixerGroup.name(), "Music");
    LogCapture log;
    m->PlayMusic("missing");
    EXPECT_TRUE(log.Contains("[Audio] music key not found/empty: missing"));
}

TEST_F(AudioManagerTest, CrossFadeMovesBothVolumesEachFrameOnGameTime) {
    AudioManager* m = MakeManager();
    m->PlayMusic("one");
    Step(1, kDt);
    m->PlayMusic("two", 0.5f);
    ASSERT_TRUE(m->musicCrossing());
    EXPECT_EQ(m->musicB()->clip.Get(), trackTwo.get());
    // Unlike the stop fade, a cross-fade makes no progress inside the call; its first step comes
    // with the next frame.
    EXPECT_FLOAT_EQ(m->musicB()->volume, 0.0f);
    // Each 0.1 s frame covers a fifth of the 0.5 s fade. The other source gets the rest, so the
    // two volumes add up to 1.
    const float expectedB[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (float b : expectedB) {
        Step(1, kDt);
        EXPECT_NEAR(m->musicB()->volume, b, 1e-5);
        EXPECT_NEAR(m->musicA()->volume, 1.0f - b, 1e-5);
        EXPECT_TRUE(m->musicA()->isPlaying());
    }
    Step(1, kDt);
    EXPECT_FALSE(m->musicCrossing());
    EXPECT_FALSE(m->musicA()->isPlaying());
    EXPECT_FLOAT_EQ(m->musicA()->volume, 0.0f);
    EXPECT_FLOAT_EQ(m->musicB()->volume, 1.0f);
    // Game time: at time scale 0 the next cross-fade waits.
    m->PlayMusic("one", 0.5f);
    Time::SetTimeScale(0);
    Step(10, kDt);
    // The new track goes to the source that is free, now the first one, and stays at volume 0
    // because no game time passes.
    EXPECT_TRUE(m->musicCrossing());
    EXPECT_FLOAT_EQ(m->musicA()->volume, 0.0f);
}

TEST_F(AudioManagerTest, ThirdTrackDuringACrossFadeReplacesBothAtOnce) {
    AudioManager* m = MakeManager();
    m->PlayMusic("one");
    m->PlayMusic("two", 1.0f);
    Step(2, kDt);
    m->PlayMusic("one");
    // With both sources busy there is none free for a third track, so the fade is dropped and the
    // track starts at full volume on the first source.
    EXPECT_FALSE(m->musicCrossing());
    EXPECT_TRUE(m->musicA()->isPlaying());
    EXPECT_EQ(m->musicA()->clip.Get(), trackOne.get());
    EXPECT_FLOAT_EQ(m->musicA()->volume, 1.0f);
    EXPECT_FALSE(m->musicB()->isPlaying());
    EXPECT_FLOAT_EQ(m->musicB()->volume, 0.0f);
}

TEST_F(AudioManagerTest, ZeroCrossFadeTakesAHundredthOfASecond) {
    AudioManager* m = MakeManager();
    m->PlayMusic("one");
    m->PlayMusic("two", 0.0f);
    EXPECT_TRUE(m->musicCrossing());
    Step(1, 0.005f);
    // The fade length has a floor of 0.01 s, which also avoids a division by zero: 0.005 / 0.01
    // gives 0.5.
    EXPECT_NEAR(m->musicB()->volume, 0.5f, 1e-4);
    Step(1, 0.005f);
    EXPECT_FALSE(m->musicCrossing());
}

TEST_F(AudioManagerTest, StopMusicFadesOnRealTimeEvenAtTimeScaleZero) {
    AudioManager* m = MakeManager();
    m->StopMusic();  // nothing plays: nothing happens
    EXPECT_EQ(m->RunningTaskCount(), 0u);
    m->PlayMusic("one");
    Time::SetTimeScale(0);
    // This frame gives the fade a real delta of 0.1 s to use in its first step, although game time
    // stands still.
    Step(1, kDt);
    m->StopMusic(0.4f);
    // The fade's first step runs inside the call, with the last frame's real delta.
    EXPECT_NEAR(m->musicA()->volume, 0.75f, 1e-5);
    Step(1, kDt);
    EXPECT_NEAR(m->musicA()->volume, 0.5f, 1e-5);
    Step(2, kDt);
    EXPECT_NEAR(m->musicA()->volume, 0.0f, 1e-5);
    // Four steps of 0.1 / 0.4 = 0.25 bring the volume to 0, but the source is stopped a frame
    // later.
    EXPECT_TRUE(m->musicA()->isPlaying());
    Step(1, kDt);
    EXPECT_FALSE(m->musicA()->isPlaying());
    EXPECT_FALSE(m->musicB()->isPlaying());
}

// Repaired: the fade-out used to run on and silence the track asked for during it.
TEST_F(AudioManagerTest, PlayMusicDuringAStopFadeIsNotSilencedByIt) {
    AudioManager* m = MakeManager();
    m->PlayMusic("one");
    Step(1, kDt);
    m->StopMusic(0.8f);
    Step(2, kDt);
    m->PlayMusic("two", 0.3f);
    // Two seconds outlast both the 0.8 s stop fade and the 0.3 s cross-fade, so a leftover fade
    // would have shown its effect by now.
    Step(20, kDt);
    // Either source may hold the new track; the test just requires that one plays and the other
    // does not.
    AudioSource* playing = m->musicA()->isPlaying() ? m->musicA() : m->musicB();
    ASSERT_TRUE(playing->isPlaying());
    EXPECT_EQ(playing->clip.Get(), trackTwo.get());
    EXPECT_FLOAT_EQ(playing->volume, 1.0f);
    EXPECT_FALSE(m->musicA()->isPlaying() && m->musicB()->isPlaying());
}

TEST_F(AudioManagerTest, DuckParameterStartsAtMinusTwelveAndOpensInAThirdOfASecond) {
    MakeManager();
    EXPECT_FLOAT_EQ(DuckDb(), -12.0f);
    Step(1, kDt);
    // The duck amount starts at 0 and rises by 3 per second, 0.3 a frame, and maps linearly to
    // decibels: amount 0 is -12 dB and 1 is 0 dB. The fourth frame would reach 1.2 and is held at
    // 1.
    EXPECT_NEAR(DuckDb(), -12.0f + 12.0f * 0.3f, 1e-4);
    Step(2, kDt);
    EXPECT_NEAR(DuckDb(), -12.0f + 12.0f * 0.9f, 1e-4);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(DuckDb(), 0.0f);
}

TEST_F(AudioManagerTest, DuckedSfxHoldsTheMusicDownOnGameTime) {
    AudioManager* m = MakeManager();
    // Opens the start-up duck fully, so the amount falls from 1 below.
    Step(5, kDt);
    m->PlaySfxDuck("thud");
    EXPECT_FLOAT_EQ(m->duckTimer(), 0.35f);
    Step(1, kDt);
    EXPECT_NEAR(m->duckAmount(), 0.7f, 1e-5);
    Step(2, kDt);
    // Three frames at 0.3 would give 0.1, but the amount stops at its floor of 0.25, which is -12
    // + 12 * 0.25 = -9 dB.
    EXPECT_NEAR(m->duckAmount(), 0.25f, 1e-5);
    EXPECT_NEAR(DuckDb(), -9.0f, 1e-4);
    // Paused game: the duck holds.
    Time::SetTimeScale(0);
    Step(10, kDt);
    EXPECT_NEAR(m->duckAmount(), 0.25f, 1e-5);
    Time::SetTimeScale(1);
    // About 0.05 s of the timer is left, so it ends in the first of these frames. The other three
    // are enough to climb from 0.25 to 1.
    Step(4, kDt);  // timer runs out, then the music comes back up at 3 per second
    EXPECT_FLOAT_EQ(m->duckAmount(), 1.0f);
}

TEST_F(AudioManagerTest, WithoutAMixerTheDuckCountsDownButWritesNothing) {
    AudioManager* m = MakeManager([](AudioManager& a) { a.mixer = AssetRef<AudioMixer>(); });
    m->PlaySfxDuck("thud");
    Step(5, kDt);
    EXPECT_LE(m->duckTimer(), 0.0f);
    EXPECT_FLOAT_EQ(DuckDb(), 0.0f);  // the shipped mixer's own value, untouched
}

TEST_F(AudioManagerTest, SecondServiceDestroysItsOwnObject) {
    AudioManager* first = MakeManager();
    GameObject* second = GameObject::Create("Audio2");
    second->AddComponent<AudioManager>();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame where a
    // plain pointer could not.
    Ref<GameObject> secondRef = second;
    Step(1, kDt);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioManager::Instance.Get(), first);
    // The second service must not take the shared world root with it, as the first still parents
    // its 2D sources there.
    EXPECT_EQ(GameObject::Find("[AudioWorldRoot]") != nullptr, true);
}

TEST_F(AudioManagerTest, KeyedThreeDPlayIsHeardFromItsSide) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    AudioManager* m = MakeManager();
    Step(4, kDt);  // let the start-up duck open
    AudioSystem* audio = AudioSystem::Instance();
    // Capture is switched on after the start-up frames and before the play, so the buffer begins
    // with the sound under test.
    audio->SetCaptureEnabled(true);
    m->PlaySfxAt("hum", Vec3(-5, 0, 0));
    Step(3, kDt);
    const std::vector<float>& heard = audio->CapturedOutput();
    const double left = testsupport::ChannelRms(heard, 0, 4800);
    const double right = testsupport::ChannelRms(heard, 1, 4800);
    // The minimum level shows that the sound is really audible; the ratio then shows that it comes
    // from the left, as its position at x = -5 asks for.
    EXPECT_GT(left, 0.05);
    EXPECT_GT(left, 10 * right);
}

}  // namespace
