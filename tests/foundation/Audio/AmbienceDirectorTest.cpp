#include "foundation/Audio/AmbienceDirector.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/Audio/GameAmbienceStarter.h"
#include "support/AudioMeasure.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::SineClip;

namespace {

constexpr float kDt = 0.1f;  // real seconds per frame in these tests

class AmbienceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Audio");
        go->SetActive(false);
        audio = go->AddComponent<AudioManager>();
        for (const char* key :
             {"outside_ambiance", "zone_a", "zone_b", "ambience_factory", "ambience_house"}) {
            AudioManager::AudioDef d;
            d.key = key;
            d.clip = SineClip(key, 30.0f);
            d.loop = true;
            d.spatial = true;
            audio->ambience.push_back(d);
        }
        AudioManager::AudioDef menu;
        menu.key = "mainmenu";
        menu.clip = SineClip("mainmenu", 30.0f);
        audio->music.push_back(menu);
        go->SetActive(true);
        Step(1, kDt);  // gives the frames a real delta of kDt from the start
    }

    AmbienceDirector* MakeDirector() {
        GameObject* go = GameObject::Create("Ambience");
        go->transform().SetPosition(Vec3(0, 0, 10));
        auto* d = go->AddComponent<AmbienceDirector>();
        Step(1, kDt);  // Start: stops menu music, starts the world loop
        return d;
    }

    // Sources the pool has handed out that are playing `key`.
    int Playing(std::string_view key) const {
        int n = 0;
        for (AudioSource* s : FindObjectsOfType<AudioSource>()) {
            if (s->isPlaying() && s->clip && s->clip->name() == key) ++n;
        }
        return n;
    }

    AudioSource* Src(const AudioHandle& h) const { return audio->Resolve(h); }

    AudioManager* audio = nullptr;
};

TEST_F(AmbienceTest, StartFadesTheMenuMusicOutAndTheWorldLoopIn) {
    audio->PlayMusic("mainmenu");
    AmbienceDirector* d = MakeDirector();
    ASSERT_NE(Src(d->worldSrc()), nullptr);
    EXPECT_EQ(Src(d->worldSrc())->clip->name(), "outside_ambiance");
    EXPECT_EQ(Src(d->worldSrc())->transform().position(), Vec3(0, 0, 10));
    Step(10, kDt);
    EXPECT_FLOAT_EQ(Src(d->worldSrc())->volume, 1.0f);
    EXPECT_FALSE(audio->musicA()->isPlaying());
}

TEST_F(AmbienceTest, EnteringAZoneFadesTheWorldOutAndTheZoneIn) {
    AmbienceDirector* d = MakeDirector();
    Step(10, kDt);
    const AudioHandle world = d->worldSrc();
    d->EnterZone("zone_a", Vec3(5, 0, 0));
    const AudioHandle zone = d->zoneSrc();
    ASSERT_NE(Src(zone), nullptr);
    // Each fade's first step runs inside the call with the last frame's real delta.
    EXPECT_NEAR(Src(world)->volume, 0.8f, 1e-5);
    EXPECT_NEAR(Src(zone)->volume, 1.0f / 6.0f, 1e-5);
    Step(1, kDt);
    EXPECT_NEAR(Src(world)->volume, 0.6f, 1e-5);
    EXPECT_NEAR(Src(zone)->volume, 2.0f / 6.0f, 1e-5);
    Step(4, kDt);
    EXPECT_EQ(Src(world), nullptr) << "released after its 0.5 s fade";
    EXPECT_FALSE(d->worldSrc());
    EXPECT_NEAR(Src(zone)->volume, 1.0f, 1e-5);
    EXPECT_EQ(Playing("outside_ambiance"), 0);
    EXPECT_EQ(d->loopCount(), 1u);
}

TEST_F(AmbienceTest, SameZoneAgainKeepsItsLoopWhenTheClipNameMatches) {
    AmbienceDirector* d = MakeDirector();
    d->EnterZone("zone_a", Vec3(0));
    Step(8, kDt);
    const AudioHandle zone = d->zoneSrc();
    d->EnterZone("zone_a", Vec3(0));
    EXPECT_EQ(d->zoneSrc(), zone);
    EXPECT_FLOAT_EQ(Src(zone)->volume, 1.0f);
    // A zone whose key is not its clip's name gets a fresh loop each time.
    d->EnterZone("zone_b", Vec3(0));
    EXPECT_NE(d->zoneSrc(), zone);
    Step(8, kDt);
    EXPECT_EQ(Playing("zone_a"), 0);
    EXPECT_EQ(Playing("zone_b"), 1);
}

TEST_F(AmbienceTest, LeavingAAndEnteringBQuicklyReleasesAOnceAndKeepsB) {
    AmbienceDirector* d = MakeDirector();
    d->EnterZone("zone_a", Vec3(0));
    Step(8, kDt);
    d->ExitZone();
    Step(2, kDt);
    d->EnterZone("zone_b", Vec3(0));
    const AudioHandle b = d->zoneSrc();
    Step(10, kDt);
    EXPECT_EQ(Playing("zone_a"), 0);
    EXPECT_EQ(Playing("zone_b"), 1);
    EXPECT_EQ(d->zoneSrc(), b);
    EXPECT_FLOAT_EQ(Src(b)->volume, 1.0f);
}

TEST_F(AmbienceTest, EveryFadeRunsAtTimeScaleZero) {
    AmbienceDirector* d = MakeDirector();
    Time::SetTimeScale(0);
    d->EnterZone("zone_a", Vec3(0));
    Step(10, kDt);
    EXPECT_FALSE(d->worldSrc());
    EXPECT_FLOAT_EQ(Src(d->zoneSrc())->volume, 1.0f);
}

// Repaired: leaving a zone while the world loop was still fading out used to leave the world
// silent until the next exit; the fading loop is taken back and faded in again.
TEST_F(AmbienceTest, LeavingAZoneDuringTheWorldFadeOutBringsTheWorldBack) {
    AmbienceDirector* d = MakeDirector();
    Step(10, kDt);
    const AudioHandle world = d->worldSrc();
    d->EnterZone("zone_a", Vec3(0));
    Step(1, kDt);
    d->ExitZone();
    EXPECT_EQ(d->worldSrc(), world);
    Step(12, kDt);
    ASSERT_NE(Src(world), nullptr);
    EXPECT_FLOAT_EQ(Src(world)->volume, 1.0f);
    EXPECT_EQ(Playing("outside_ambiance"), 1);
    EXPECT_EQ(Playing("zone_a"), 0);
}

// Repaired: stepping back into a zone during its fade-out kept the fading loop as "already in that
// zone" while the world loop faded out too, so both went silent. The storage doorway of the test
// level does this to anyone who turns round in it.
TEST_F(AmbienceTest, SteppingBackIntoAZoneDuringItsFadeOutBringsTheZoneBack) {
    AmbienceDirector* d = MakeDirector();
    d->EnterZone("zone_a", Vec3(0));
    Step(8, kDt);
    const AudioHandle zone = d->zoneSrc();
    d->ExitZone();
    Step(1, kDt);
    const float faded = Src(zone)->volume;
    EXPECT_LT(faded, 1.0f);
    d->EnterZone("zone_a", Vec3(0));
    EXPECT_EQ(d->zoneSrc(), zone) << "the same loop, taken back";
    float last = Src(zone)->volume;
    EXPECT_GE(last, faded) << "no jump down";
    for (int frame = 0; frame < 12; ++frame) {
        Step(1, kDt);
        ASSERT_NE(Src(zone), nullptr) << "frame " << frame;
        EXPECT_GE(Src(zone)->volume, last) << "frame " << frame;
        last = Src(zone)->volume;
    }
    EXPECT_FLOAT_EQ(Src(zone)->volume, 1.0f);
    EXPECT_EQ(Playing("zone_a"), 1);
    EXPECT_EQ(Playing("outside_ambiance"), 0) << "the world loop went out again";
    EXPECT_EQ(d->loopCount(), 1u);
}

// Repaired: a zone loop replaced while it was still fading out was held only by its fade, which
// died with the director, so the loop played on in the next scene.
TEST_F(AmbienceTest, LoopsStillFadingOutGoBackWithTheDirector) {
    AmbienceDirector* d = MakeDirector();
    d->EnterZone("zone_a", Vec3(0));
    Step(8, kDt);
    d->EnterZone("zone_b", Vec3(0));  // zone_a now fades out
    Step(1, kDt);
    EXPECT_EQ(d->loopCount(), 2u);
    Destroy(&d->gameObject());
    Step(1, kDt);
    EXPECT_EQ(Playing("zone_a"), 0);
    EXPECT_EQ(Playing("zone_b"), 0);
    EXPECT_EQ(Playing("outside_ambiance"), 0);
    EXPECT_EQ(audio->idleSourceCount(), audio->pooledSourceCount());
}

// Repaired: a fade-in used to go on writing its source after the source went back to the pool.
TEST_F(AmbienceTest, FadeInStopsWhenItsSourceIsTakenBack) {
    AmbienceDirector* d = MakeDirector();  // world fade-in of 0.7 s is running
    const AudioHandle world = d->worldSrc();
    AudioSource* src = Src(world);
    audio->StopAndRelease(world);
    // Hand the same sources out again until the old one comes back.
    AudioHandle other;
    for (int i = 0; i < 20 && audio->Resolve(other) != src; ++i)
        other = audio->PlayAmbience("ambience_house", Vec3(0));
    ASSERT_EQ(audio->Resolve(other), src);
    src->volume = 0.3f;
    Step(10, kDt);
    EXPECT_FLOAT_EQ(src->volume, 0.3f);
}

TEST_F(AmbienceTest, RestartingTheSceneLeavesExactlyOneWorldLoop) {
    const nlohmann::json scene = {
        {"objects", {{{"id", 1}, {"name", "Ambience"}, {"components", {{{"type", "AmbienceDirector"}}}}}}}};
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "Game"));
    Step(10, kDt);
    EXPECT_EQ(Playing("outside_ambiance"), 1);
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "Game"));
    Step(10, kDt);
    EXPECT_EQ(Playing("outside_ambiance"), 1);
}

TEST_F(AmbienceTest, WithoutTheAudioServiceTheDirectorDoesNothing) {
    Destroy(&audio->gameObject());
    Step(1, kDt);
    AmbienceDirector* d = MakeDirector();
    d->EnterZone("zone_a", Vec3(0));
    d->ExitZone();
    EXPECT_EQ(d->loopCount(), 0u);
}

TEST_F(AmbienceTest, StarterPlaysEachKeyAtItsPointAndStopsThemWhenDestroyed) {
    GameObject* point = GameObject::Create("Point");
    point->transform().SetPosition(Vec3(7, 0, 0));
    GameObject* go = GameObject::Create("Starter");
    go->SetActive(false);
    go->transform().SetPosition(Vec3(0, 0, -3));
    auto* starter = go->AddComponent<GameAmbienceStarter>();
    starter->ambienceKeys = {"ambience_factory", "ambience_house"};
    starter->points = {&point->transform()};
    go->SetActive(true);
    Step(1, kDt);
    ASSERT_EQ(starter->loops().size(), 2u);
    EXPECT_EQ(audio->Resolve(starter->loops()[0])->transform().position(), Vec3(7, 0, 0));
    EXPECT_EQ(audio->Resolve(starter->loops()[1])->transform().position(), Vec3(0, 0, -3));
    EXPECT_EQ(Playing("ambience_factory") + Playing("ambience_house"), 2);
    Destroy(go);
    Step(1, kDt);
    EXPECT_EQ(Playing("ambience_factory") + Playing("ambience_house"), 0);
}

TEST_F(AmbienceTest, StarterWithoutTheAudioServiceLogsItsError) {
    Destroy(&audio->gameObject());
    Step(1, kDt);
    LogCapture log;
    GameObject::Create("Starter")->AddComponent<GameAmbienceStarter>();
    Step(1, kDt);
    EXPECT_TRUE(log.Contains("[GameAmbienceStarter] AudioManager bulunamadı!"));
}

}  // namespace
