/*
 * Drives the sound service frame by frame and checks its pools, limits, volumes, ducking and music
 * fades through the state of its sources and mixer. A small bank of sine clips is cached first,
 * then each test that needs a service builds one wired to that bank and to the real mixer. Tests
 * then call the static operations and step time in fixed frames. Fades and ducks move a little on
 * every frame, so the expected values are counted in frames. Fades take their first step inside
 * the call that starts them, which is why n frames later n + 1 steps have run.
 */
#include "foundation/Audio/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "support/AudioMeasure.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::SineClip;

namespace {

constexpr float kDt = 0.02f;  // real seconds per frame in these tests

// Every clip is synthetic, with effects of 0.5 s and tracks of 20 s. The tracks outlast every
// test, so a music source that is not playing was stopped and did not run out.
class SoundManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        EngineTest::SetUp();
        bankAsset = std::make_shared<SoundBank>();
        bankAsset->entries.push_back(Entry("ui_click", {SineClip("ui_click", 0.5f)}));
        // Two clips share this key and either may be chosen, so tests match the "hit_" prefix of
        // the clip name.
        bankAsset->entries.push_back(Entry("hit", {SineClip("hit_a", 0.5f), SineClip("hit_b", 0.5f)}));
        SoundBank::Entry spam = Entry("spam", {SineClip("spam", 0.5f)});
        // With no cooldown, the simultaneous limit is the one thing that can refuse this key.
        spam.cooldown = 0;
        bankAsset->entries.push_back(spam);
        // push_back stored a copy, so the same variable can be changed into the next entry without
        // touching the first.
        spam.key = "lonely";
        spam.maxSimultaneous = 0;
        bankAsset->entries.push_back(spam);
        SoundBank::Entry loud = Entry("loud", {SineClip("loud", 0.5f)});
        loud.volume = 0.8f;
        bankAsset->entries.push_back(loud);
        bankAsset->entries.push_back(Entry("main_menu_music", {SineClip("menu_track", 20.0f)}));
        bankAsset->entries.push_back(Entry("bg_main", {SineClip("game_track", 20.0f)}));
        bankAsset->entries.push_back(Entry("other_music", {SineClip("other_track", 20.0f)}));
        bankAsset->entries.push_back(Entry("empty", {}));
        // The bank must be in the cache under this path before MakeService loads it from there.
        Assets::Put("Audio/TestBank", bankAsset);
        // One frame runs first so that the last frame time is 0.02 s, which a fade started right
        // afterwards uses for its first step.
        Step(1, kDt);
    }

    // Anything but the key and clips keeps the entry's defaults, among them the 0.03 s cooldown.
    // An empty clip list is allowed and makes the "empty" key.
    static SoundBank::Entry Entry(std::string key, std::vector<std::shared_ptr<AudioClip>> clips) {
        SoundBank::Entry e;
        e.key = std::move(key);
        for (auto& c : clips)
            e.clips.emplace_back(c);
        return e;
    }

    // The object is inactive while the component is added and wired, because the service starts up
    // on activation and needs its bank and mixer by then. configure runs last before activation,
    // so it can replace anything set here.
    SoundManager* MakeService(const std::function<void(SoundManager&)>& configure = {}) {
        GameObject* go = GameObject::Create("Sound");
        go->SetActive(false);
        auto* s = go->AddComponent<SoundManager>();
        s->bank = AssetRef<SoundBank>::Load("Audio/TestBank");
        s->mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
        s->mixerSFX = AudioMixerGroup::Find("Mixers/Main:SFX");
        s->mixerUI = AudioMixerGroup::Find("Mixers/Main:UI");
        s->mixerMusic = AudioMixerGroup::Find("Mixers/Main:Music");
        if (configure) configure(*s);
        go->SetActive(true);
        return s;
    }

    // The optional is dereferenced unchecked, so the name must be a parameter the mixer has.
    // Loading by the same path is expected to give the mixer the service drives.
    float Db(const char* parameter) const {
        return *AssetRef<AudioMixer>::Load("Mixers/Main")->GetFloat(parameter);
    }

    // References that no longer point to a source count as not playing.
    int PlayingIn(const std::vector<Ref<AudioSource>>& pool) const {
        int n = 0;
        for (const auto& s : pool)
            n += s && s->isPlaying() ? 1 : 0;
        return n;
    }

    std::shared_ptr<SoundBank> bankAsset;
};

TEST_F(SoundManagerTest, CreationBuildsPoolsAndStartsTheMenuMusic) {
    SoundManager* s = MakeService();
    EXPECT_EQ(s->sfxPool().size(), 16u);
    ASSERT_EQ(s->spatialPool().size(), 8u);
    EXPECT_EQ(s->spatialPool()[3]->gameObject().name(), "Spatial_3");
    EXPECT_EQ(s->spatialPool()[0]->rolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(s->spatialPool()[0]->maxDistance, 30.0f);
    EXPECT_EQ(s->sfxPool()[0]->outputAudioMixerGroup.name(), "SFX");
    EXPECT_TRUE(s->musicB()->isPlaying());  // the first track goes to the second source
    EXPECT_EQ(s->musicB()->clip->name(), "menu_track");
    EXPECT_EQ(s->musicB()->outputAudioMixerGroup.name(), "Music");
    // The sources take turns: the menu track went to B, so the next track goes to A. The fade
    // tests below rely on this when they call musicA the incoming one.
    EXPECT_FALSE(s->musicUsingA());
}

TEST_F(SoundManagerTest, CooldownRefusesASecondPlayWithinIt) {
    SoundManager* s = MakeService();
    SoundManager::PlayUI("ui_click");
    Step(1, kDt);  // 0.02 s later, inside the 0.03 s cooldown
    SoundManager::PlayUI("ui_click");
    EXPECT_EQ(PlayingIn(s->sfxPool()), 1);
    Step(1, kDt);
    // This is 0.04 s after the first play but 0.02 s after the refused one. It is accepted, so a
    // refused play does not restart the cooldown.
    SoundManager::PlayUI("ui_click");
    EXPECT_EQ(PlayingIn(s->sfxPool()), 2);
}

TEST_F(SoundManagerTest, SimultaneousLimitCountsPlaysForATenthOfASecond) {
    SoundManager* s = MakeService();
    for (int i = 0; i < 4; ++i) {  // 0, 0.02, 0.04, 0.06 s
        SoundManager::PlaySFX("spam");
        Step(1, kDt);
    }
    // The fourth play came within 0.1 s of the first and was over the limit of 3.
    EXPECT_EQ(PlayingIn(s->sfxPool()), 3);
    EXPECT_EQ(s->PlayingCount("spam"), 3);
    Step(5, kDt);  // 0.16 s: the first plays no longer count
    SoundManager::PlaySFX("spam");
    // The three earlier clips are still sounding and a fourth joins them, so the limit concerns
    // recent starts and not sources in use.
    EXPECT_EQ(PlayingIn(s->sfxPool()), 4);
    // maxSimultaneous 0 counts as 1.
    SoundManager::PlaySFX("lonely");
    SoundManager::PlaySFX("lonely");
    EXPECT_EQ(s->PlayingCount("lonely"), 1);
}

// Repaired: counts whose release tasks died with a deactivation used to refuse the key for good.
TEST_F(SoundManagerTest, DeactivatingTheServiceDoesNotLeaveKeysRefusedForGood) {
    SoundManager* s = MakeService();
    // All three plays happen in one frame and fill the limit of 3 before the service is switched
    // off.
    for (int i = 0; i < 3; ++i)
        SoundManager::PlaySFX("spam");
    s->gameObject().SetActive(false);
    s->gameObject().SetActive(true);
    // 0.2 s pass, longer than the 0.1 s for which a play counts.
    Step(10, kDt);
    SoundManager::PlaySFX("spam");
    EXPECT_EQ(s->PlayingCount("spam"), 1);
}

TEST_F(SoundManagerTest, VolumeIsClampedAndPitchStaysInItsRange) {
    SoundManager* s = MakeService();
    SoundManager::PlaySFX("loud", 2.0f);
    AudioSource* src = s->sfxPool()[0].Get();
    // The entry's 0.8 times the requested 2.0 would be 1.6, so the result is held at 1.
    EXPECT_FLOAT_EQ(src->volume, 1.0f);
    EXPECT_GE(src->pitch, 0.98f);
    EXPECT_LE(src->pitch, 1.02f);
    EXPECT_FALSE(src->loop);
}

TEST_F(SoundManagerTest, MissingKeyOrEmptyClipsWarnAndPlayNothing) {
    SoundManager* s = MakeService();
    LogCapture log;
    SoundManager::PlayUI("nope");
    // A key that exists but has no clips is handled like a missing key.
    SoundManager::PlayAt("empty", Vec3(0));
    SoundManager::PlayMusic("nope");
    EXPECT_TRUE(log.Contains("[Sound] Key bulunamadı veya boş clip listesi: nope"));
    EXPECT_TRUE(log.Contains("[Sound] Key bulunamadı veya boş clip listesi: empty"));
    EXPECT_TRUE(log.Contains("[Music] Key bulunamadı veya boş clip listesi: nope"));
    // The music sources are in neither pool, so the menu track does not disturb this count.
    EXPECT_EQ(PlayingIn(s->sfxPool()) + PlayingIn(s->spatialPool()), 0);
}

TEST_F(SoundManagerTest, InterfacePlaysNeverDuckEffectPlaysDo) {
    SoundManager* s = MakeService();
    SoundManager::PlayUI("ui_click");
    EXPECT_FALSE(s->IsDucking());
    EXPECT_EQ(s->sfxPool()[0]->outputAudioMixerGroup.name(), "UI");
    SoundManager::PlaySFX("hit");
    EXPECT_TRUE(s->IsDucking());
    // Source 0 is still busy, so this play takes source 1. The output group is chosen for each
    // play: source 0 began in "SFX" and was moved to "UI".
    EXPECT_EQ(s->sfxPool()[1]->outputAudioMixerGroup.name(), "SFX");
}

TEST_F(SoundManagerTest, QuickEffectsDuckOnceAndReturnToTheBase) {
    SoundManager* s = MakeService();
    float lowest = 0;
    for (int i = 0; i < 3; ++i) {
        SoundManager::PlaySFX("spam");
        for (int f = 0; f < 5; ++f) {  // 0.1 s apart
            Step(1, kDt);
            lowest = std::min(lowest, Db("MusicVol"));
        }
    }
    // Three overlapping ducks reach -10 dB and no lower. If each took the already lowered level as
    // its base, the music would sink further every time.
    EXPECT_NEAR(lowest, -10.0f, 1e-4);
    // The last effect is 0.1 s old here, so its duck is still on the way back.
    EXPECT_LT(Db("MusicVol"), 0.0f);
    Step(25, kDt);  // the last duck's release ends 0.45 s after it started
    EXPECT_FALSE(s->IsDucking());
    EXPECT_FLOAT_EQ(Db("MusicVol"), 0.0f);
}

// Repaired: a music volume set during a duck used to be undone when the duck returned to the
// value it saw at its start.
TEST_F(SoundManagerTest, MusicVolumeSetDuringADuckIsKeptWhenTheDuckEnds) {
    MakeService();
    SoundManager::PlaySFX("hit");
    Step(5, kDt);
    SoundManager::SetMusic(0.5f);
    Step(2, kDt);
    // A volume of 0.5 is -6.02 dB. At 0.1 s into the 0.4 s release, three quarters of the 10 dB
    // duck remain, giving about -13.5 dB. One frame of release is 0.5 dB, so the tolerance allows
    // for a frame either way.
    EXPECT_NEAR(Db("MusicVol"), -6.0206f - 10.0f * (1.0f - 0.1f / 0.4f), 0.6f)
        << "still ducked, now from -6 dB";
    Step(30, kDt);
    EXPECT_NEAR(Db("MusicVol"), -6.0206f, 1e-3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_music"), 0.5f);
}

TEST_F(SoundManagerTest, VolumesAreDecibelsInTheMixerAndLinearInTheStore) {
    MakeService();
    SoundManager::SetMusic(0.0f);
    // Zero has no finite decibel value, so silence is stored in the mixer as the floor of -80 dB.
    EXPECT_FLOAT_EQ(Db("MusicVol"), -80.0f);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_music", -1), 0.0f);
    SoundManager::SetMusic(0.5f);
    EXPECT_NEAR(Db("MusicVol"), -6.0206f, 1e-3);
    // The getter converts the mixer's decibels back to linear, hence a tolerance and not an exact
    // match.
    EXPECT_NEAR(SoundManager::GetMusic(), 0.5f, 1e-5);
    SoundManager::SetSFX(2.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_sfx", -1), 1.0f);
    SoundManager::SetUI(0.0001f);
    // 20 * log10(0.0001) is -80, so this volume lands exactly on the floor.
    EXPECT_FLOAT_EQ(Db("UIVol"), -80.0f);
    SoundManager::SetMaster(0.25f);
    EXPECT_NEAR(Db("MasterVol"), -12.0412f, 1e-3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_master", -1), 0.25f);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());  // written without a flush
}

TEST_F(SoundManagerTest, CreationAppliesStoredVolumesOrStoresFullOnes) {
    Prefs::SetFloat("vol_music", 0.5f);
    MakeService();
    EXPECT_NEAR(Db("MusicVol"), -6.0206f, 1e-3);
    // No master volume was stored beforehand, so creation uses full volume, 0 dB, and writes 1 to
    // the store.
    EXPECT_FLOAT_EQ(Db("MasterVol"), 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_master", -1), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_sfx", -1), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_ui", -1), 1.0f);
}

TEST_F(SoundManagerTest, WithoutAMixerVolumesAreStoredButNothingDucks) {
    SoundManager* s = MakeService([](SoundManager& m) { m.mixer = AssetRef<AudioMixer>(); });
    // Without a mixer, creation does not write the default volumes either.
    EXPECT_FALSE(Prefs::HasKey("vol_master"));
    SoundManager::SetMusic(0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol_music"), 0.3f);
    // The getter reads the mixer and not the store, so it reports full volume although 0.3 was
    // just saved.
    EXPECT_FLOAT_EQ(SoundManager::GetMusic(), 1.0f);
    SoundManager::PlaySFX("hit");
    EXPECT_FALSE(s->IsDucking());
}

TEST_F(SoundManagerTest, FullSpatialPoolCutsOffItsFirstSource) {
    SoundManager* s = MakeService();
    for (int i = 0; i < 8; ++i) {
        SoundManager::PlayAt("spam", Vec3(static_cast<float>(i), 0, 0));
        // The four pauses add up to 0.48 s. Even at the highest pitch of 1.02 a 0.5 s clip lasts
        // 0.49 s, so the first source is still playing when all eight are counted.
        if (i % 2 == 1) Step(6, kDt);  // stay under the limit of 3 per 0.1 s
    }
    EXPECT_EQ(PlayingIn(s->spatialPool()), 8);
    // A different key is used so that the limit of "spam" cannot refuse the play, and so that the
    // clip name shows which sound took the source.
    SoundManager::PlayAt("hit", Vec3(50, 0, 0));
    EXPECT_EQ(s->spatialPool()[0]->transform().position(), Vec3(50, 0, 0));
    EXPECT_EQ(s->spatialPool()[0]->clip->name().rfind("hit_", 0), 0u);
    EXPECT_FLOAT_EQ(s->spatialPool()[0]->spatialBlend, 1.0f);
}

TEST_F(SoundManagerTest, MusicCrossFadesOnRealTime) {
    SoundManager* s = MakeService();
    // 1.2 s let the fade-in of the menu track finish, so the outgoing track starts from full
    // volume.
    Step(60, kDt);
    // With game time stopped, a fade driven by scaled time would not move at all.
    Time::SetTimeScale(0);
    SoundManager::PlayMusic("bg_main", 0.4f);
    AudioSource* incoming = s->musicA();
    AudioSource* outgoing = s->musicB();
    EXPECT_EQ(incoming->clip->name(), "game_track");
    EXPECT_NEAR(incoming->volume, 0.05f, 1e-5);  // the first step ran with the last frame's delta
    Step(10, kDt);
    // Each frame is 0.02 / 0.4 = 0.05 of the fade. The step inside the call and ten frames make 11
    // * 0.05 = 0.55, and the outgoing track has the remaining 0.45.
    EXPECT_NEAR(incoming->volume, 0.55f, 1e-4);
    EXPECT_NEAR(outgoing->volume, 0.45f, 1e-4);
    Step(15, kDt);
    EXPECT_FLOAT_EQ(incoming->volume, 1.0f);
    EXPECT_FALSE(outgoing->isPlaying());
    EXPECT_FALSE(outgoing->clip);
}

// Repaired: two cross-fades used to run side by side and stop each other's sources, leaving silence.
TEST_F(SoundManagerTest, SecondPlayMusicWithinTheFadeLeavesTheNewTrackPlaying) {
    SoundManager* s = MakeService();
    Step(60, kDt);
    SoundManager::PlayMusic("bg_main", 0.8f);
    // The second request comes 0.1 s into a 0.8 s fade, while both sources are still sounding.
    Step(5, kDt);
    SoundManager::PlayMusic("other_music", 0.8f);
    Step(100, kDt);
    // Which source ends up with the new track is left open; what matters is that exactly one plays
    // and that it holds that track.
    AudioSource* playing = s->musicA()->isPlaying() ? s->musicA() : s->musicB();
    ASSERT_TRUE(playing->isPlaying());
    EXPECT_EQ(playing->clip->name(), "other_track");
    EXPECT_FLOAT_EQ(playing->volume, 1.0f);
    EXPECT_FALSE(s->musicA()->isPlaying() && s->musicB()->isPlaying());
}

TEST_F(SoundManagerTest, StopMusicFadesTheCurrentTrackOutAndResetsItsVolume) {
    SoundManager* s = MakeService();
    Step(60, kDt);
    SoundManager::StopMusic(0.2f);
    Step(5, kDt);  // 0.12 s of real time into the fade, counting the step inside the call
    EXPECT_TRUE(s->musicB()->isPlaying());
    // Six steps of 0.02 / 0.2 = 0.1 have run, leaving 1 - 0.6 = 0.4.
    EXPECT_NEAR(s->musicB()->volume, 0.4f, 1e-4);
    Step(10, kDt);
    EXPECT_FALSE(s->musicB()->isPlaying());
    EXPECT_FALSE(s->musicB()->clip);
    // The volume goes back to 1 once the source has stopped, so the faded level does not stay on
    // an idle source.
    EXPECT_FLOAT_EQ(s->musicB()->volume, 1.0f);
}

// Volumes of the two music sources, watched frame by frame: none may rise while it fades out or
// fall while it fades in, and none may move by more than one frame's share of its fade.
struct MusicWatch {
    AudioSource* source;
    // Starts at the volume before the call under test and is updated after each comparison, so it
    // holds the previous frame's value.
    float last;
};

// Repaired: StopMusic during a cross-fade cut the outgoing track and threw the incoming one from
// 0.52 to 0.98 inside the call; both now fade out from where they stand.
TEST_F(SoundManagerTest, StopMusicDuringACrossFadeFadesBothTracksOutFromWhereTheyStand) {
    SoundManager* s = MakeService();
    Step(60, kDt);
    SoundManager::PlayMusic("bg_main", 1.0f);
    Step(25, kDt);
    AudioSource* incoming = s->musicA();
    AudioSource* outgoing = s->musicB();
    // 26 steps of 0.02 s into a 1 s fade: 0.52 in and 0.48 out.
    ASSERT_NEAR(incoming->volume, 0.52f, 1e-4);
    ASSERT_NEAR(outgoing->volume, 0.48f, 1e-4);
    const float step = kDt / 0.8f;  // one frame of the fade-out, as a share of the start volume
    MusicWatch watch[] = {{incoming, incoming->volume}, {outgoing, outgoing->volume}};
    SoundManager::StopMusic(0.8f);
    // Frame 0 is checked before any Step and so sees what the call itself did. The fade takes 40
    // steps, and running to 45 covers its end as well.
    for (int frame = 0; frame <= 45; ++frame) {
        for (MusicWatch& w : watch) {
            // A stopped source has its volume reset to 1, which would look like a sudden rise.
            if (!w.source->isPlaying()) continue;
            EXPECT_LE(w.source->volume, w.last + 1e-6f) << "frame " << frame;
            // The larger start volume sets the bound for both sources: 0.52 * 0.025 = 0.013 for
            // each frame.
            EXPECT_GE(w.source->volume, w.last - 0.52f * step - 1e-4f) << "frame " << frame;
            w.last = w.source->volume;
        }
        if (frame == 0) {
            EXPECT_TRUE(incoming->isPlaying() && outgoing->isPlaying()) << "neither is cut";
            EXPECT_NEAR(incoming->volume, 0.52f * (1 - step), 1e-4);
            EXPECT_NEAR(outgoing->volume, 0.48f * (1 - step), 1e-4);
        }
        if (frame == 20) {
            // 21 steps have run by now, so 1 - 21 * 0.025 = 0.475 of each start volume is left,
            // about 0.247 here.
            EXPECT_NEAR(incoming->volume, 0.52f * (1 - 21 * step), 1e-4);
            EXPECT_NEAR(outgoing->volume, 0.48f * (1 - 21 * step), 1e-4);
        }
        Step(1, kDt);
    }
    for (AudioSource* music : {incoming, outgoing}) {
        EXPECT_FALSE(music->isPlaying());
        EXPECT_FALSE(music->clip);
        EXPECT_FLOAT_EQ(music->volume, 1.0f);
    }
}

// Repaired: PlayMusic during a StopMusic fade cut the fading track off at once; it now fades out
// from its present volume while the new track fades in.
TEST_F(SoundManagerTest, PlayMusicDuringAStopMusicFadeFadesTheFadingTrackOutSmoothly) {
    SoundManager* s = MakeService();
    Step(60, kDt);
    AudioSource* fading = s->musicB();
    SoundManager::StopMusic(0.8f);
    Step(10, kDt);
    const float before = fading->volume;
    // Eleven steps of 0.025 leave 0.725, the level from which the next fade has to continue.
    ASSERT_NEAR(before, 1.0f - 11 * kDt / 0.8f, 1e-4);
    SoundManager::PlayMusic("bg_main", 0.4f);
    AudioSource* incoming = s->musicA();
    EXPECT_TRUE(fading->isPlaying());
    ASSERT_TRUE(fading->clip) << "the fading track was cut off";
    EXPECT_EQ(fading->clip->name(), "menu_track");
    // The new fade takes 0.02 / 0.4 = 0.05 of the present volume at each step, so the first one
    // gives 0.725 * 0.95, about 0.689.
    EXPECT_NEAR(fading->volume, before * (1 - kDt / 0.4f), 1e-4);
    float lastOut = fading->volume;
    float lastIn = incoming->volume;
    // 0.6 s cover the whole 0.4 s fade and leave time for a leftover fade-out to show itself.
    for (int frame = 0; frame < 30; ++frame) {
        Step(1, kDt);
        if (fading->isPlaying()) {
            EXPECT_LE(fading->volume, lastOut + 1e-6f) << "frame " << frame;
            EXPECT_GE(fading->volume, lastOut - before * kDt / 0.4f - 1e-4f) << "frame " << frame;
            lastOut = fading->volume;
        }
        EXPECT_GE(incoming->volume, lastIn - 1e-6f) << "frame " << frame;
        lastIn = incoming->volume;
    }
    EXPECT_FALSE(fading->isPlaying());
    EXPECT_TRUE(incoming->isPlaying());
    EXPECT_EQ(incoming->clip->name(), "game_track");
    EXPECT_FLOAT_EQ(incoming->volume, 1.0f) << "the old fade-out did not stop the new track";
}

// Repaired: a duck cut short by deactivating the service left "MusicVol" lowered for good (-8 dB a
// second after re-activation), and later ducks took the lowered level as their base.
TEST_F(SoundManagerTest, ADuckCutShortByDeactivationPutsTheMusicBack) {
    SoundManager* s = MakeService();
    Step(5, kDt);
    SoundManager::PlaySFX("hit");
    Step(4, kDt);
    ASSERT_LT(Db("MusicVol"), -5.0f);
    s->gameObject().SetActive(false);
    // No frame has run since the deactivation, so the level is put back during the deactivation
    // itself.
    EXPECT_FLOAT_EQ(Db("MusicVol"), 0.0f);
    EXPECT_FALSE(s->IsDucking());
    s->gameObject().SetActive(true);
    // One second without a sound shows that no leftover duck moves the level after the service
    // wakes up.
    Step(50, kDt);
    EXPECT_FLOAT_EQ(Db("MusicVol"), 0.0f);
    SoundManager::PlaySFX("hit");
    float lowest = 0;
    for (int f = 0; f < 30; ++f) {
        Step(1, kDt);
        lowest = std::min(lowest, Db("MusicVol"));
    }
    EXPECT_NEAR(lowest, -10.0f, 1e-4) << "the next duck starts from the real base";
    EXPECT_FLOAT_EQ(Db("MusicVol"), 0.0f);
}

TEST_F(SoundManagerTest, SecondServiceDestroysItselfAndTheFirstKeepsPlaying) {
    SoundManager* first = MakeService();
    Step(30, kDt);
    GameObject* second = GameObject::Create("Sound2");
    second->AddComponent<SoundManager>();
    // The Ref turns false once the object is destroyed, while the raw pointer could not be tested
    // safely.
    Ref<GameObject> secondRef = second;
    // The second service is checked after one frame, which gives its destruction time to take
    // effect.
    Step(1, kDt);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SoundManager::I.Get(), first);
    EXPECT_TRUE(first->musicB()->isPlaying());
}

TEST_F(SoundManagerTest, StaticOperationsWithoutAServiceDoNothing) {
    SoundManager::PlayUI("ui_click");
    SoundManager::PlayMusic("bg_main");
    SoundManager::SetMusic(0.2f);
    // The store is untouched as well: without a service the call ends before anything is saved.
    EXPECT_FALSE(Prefs::HasKey("vol_music"));
    EXPECT_FLOAT_EQ(SoundManager::GetMaster(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::LinearToDb(0.5f), AudioMixer::LinearToDb(0.5f));
    // -80 dB converts to 10^(-4) and not to zero, so the floor does not come back as exact
    // silence.
    EXPECT_FLOAT_EQ(SoundManager::DbToLinear(-80.0f), 0.0001f);
}

TEST_F(SoundManagerTest, SceneChangeWakesInactiveSpatialSources) {
    SoundManager* s = MakeService();
    s->spatialPool()[2]->gameObject().SetActive(false);
    // The new scene is empty, so the service and its pool must survive the change for s to remain
    // usable below.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson({{"objects", nlohmann::json::array()}}, "Next"));
    // activeSelf reads the object's own flag, the one switched off above, whatever the state of
    // its parents.
    EXPECT_TRUE(s->spatialPool()[2]->gameObject().activeSelf());
}

}  // namespace
