// Ambience zones reached through real triggers: a character walks into a trigger box and out again
// while the director cross-fades between the world loop and the zone loop.
#include "foundation/Audio/AmbienceZone.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "foundation/Audio/AmbienceDirector.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"

using namespace engine;

namespace {

// The fixture lays a floor whose top is at y = 0 and starts a director with no zones. Tests add
// their own zones and walkers, then read the result through the director's handles, which resolve
// to null once the pool has taken a source back.
class AmbienceZoneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        EngineTest::SetUp();
        audio = testsupport::MakeKeyedAudio({}, {"outside_ambiance", "basement_ambience", "cellar_drip"});
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        GameObject* go = GameObject::Create("Ambience");
        director = go->AddComponent<AmbienceDirector>();
        // A fixed step is 0.02 s here, so 40 frames are 0.8 s, longer than the 0.7 s world
        // fade-in.
        Frames(40);  // the world loop has faded in
    }

    // A 4 x 3 x 4 m trigger box centred on `center` (its floor at y = 0).
    AmbienceZone* Zone(const Vec3& center, const char* key) {
        GameObject* go = GameObject::Create(std::string("Zone_") + key);
        go->SetLayer(2);
        go->transform().SetPosition(center + Vec3(0, 1.5f, 0));
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({4, 3, 4});
        auto* zone = go->AddComponent<AmbienceZone>();
        zone->ambienceKey = key;
        // Reset makes the box a trigger. A solid box would stop the walker at its face instead of
        // letting it walk in.
        zone->Reset();
        return zone;
    }

    CharacterController* Walker(const char* tag, const Vec3& feet) {
        GameObject* go = GameObject::Create("Walker");
        go->SetTag(tag);
        go->transform().SetPosition(feet);
        auto* c = go->AddComponent<CharacterController>();
        c->SetCenter({0, 1, 0});
        c->SetRadius(0.4f);
        return c;
    }

    // Walks along +z at 3 m/s (one fixed step per frame) for `frames` frames.
    static void Walk(CharacterController* c, int frames, float metresPerSecond = 3.0f) {
        for (int i = 0; i < frames; ++i) {
            // The small downward part keeps the capsule on the floor. Move comes before Step so
            // that the step sees the new position; at 3 m/s that is 0.06 m per frame.
            c->Move(Vec3(0, -0.05f, metresPerSecond * Time::fixedDeltaTime()));
            Engine::Current().Step(Time::fixedDeltaTime());
        }
    }
    void Frames(int n) { Step(n, Time::fixedDeltaTime()); }

    AudioSource* Src(const AudioHandle& h) const { return audio->Resolve(h); }
    std::string ZoneClip() const {
        AudioSource* s = Src(director->zoneSrc());
        // Gives an empty string when no zone loop is live, so a test can compare the name without
        // checking for null first.
        return s && s->clip ? s->clip->name() : std::string();
    }

    AudioManager* audio = nullptr;
    AmbienceDirector* director = nullptr;
};

TEST_F(AmbienceZoneTest, WalkingInCrossFadesToTheZoneAndWalkingOutBack) {
    Zone({0, 0, 6}, "basement_ambience");
    CharacterController* player = Walker("Player", {0, 0, 0});
    const AudioHandle world = director->worldSrc();
    ASSERT_NE(Src(world), nullptr);
    EXPECT_FLOAT_EQ(Src(world)->volume, 1.0f);

    // The capsule (radius 0.4) reaches the zone's near face at z = 4 after 3.6 m (60 frames).
    Walk(player, 55);
    // 55 frames are 3.3 m, which puts the capsule's front at z = 3.7, just short of the face.
    EXPECT_FALSE(director->zoneSrc()) << "still outside";
    Walk(player, 20);
    ASSERT_EQ(ZoneClip(), "basement_ambience");
    const AudioHandle zone = director->zoneSrc();
    // 75 frames in all are 4.5 m, about 15 frames (0.3 s) past first contact, so both fades are
    // still under way.
    EXPECT_LT(Src(zone)->volume, 0.5f) << "fading in";
    EXPECT_GT(Src(world)->volume, 0.0f) << "fading out";
    // Stand inside while the fades run: zone in over 0.6 s, world out over 0.5 s.
    Frames(35);
    EXPECT_FLOAT_EQ(Src(zone)->volume, 1.0f);
    EXPECT_EQ(Src(world), nullptr) << "the world loop went back to the pool";

    // On through the far face (z = 8).
    Walk(player, 75);
    // 150 frames in all put the centre at z = 9 and the capsule's back at 8.6. The back passed the
    // far face at about frame 140, so the new fades are some 0.2 s old. The first world loop was
    // released, so its handle has to be read again.
    ASSERT_NE(Src(director->worldSrc()), nullptr) << "the world loop starts again on the way out";
    EXPECT_EQ(Src(director->worldSrc())->clip->name(), "outside_ambiance");
    EXPECT_LT(Src(director->worldSrc())->volume, 1.0f) << "fading in";
    EXPECT_LT(Src(zone)->volume, 1.0f) << "fading out";
    Frames(40);
    EXPECT_FALSE(director->zoneSrc());
    EXPECT_EQ(Src(zone), nullptr) << "the zone loop went back to the pool";
    EXPECT_FLOAT_EQ(Src(director->worldSrc())->volume, 1.0f);
    EXPECT_EQ(director->loopCount(), 1u);
}

TEST_F(AmbienceZoneTest, TheZoneLoopPlaysAtItsSoundPoint) {
    AmbienceZone* zone = Zone({0, 0, 3}, "cellar_drip");
    GameObject* drip = GameObject::Create("Drip");
    drip->transform().SetPosition({1, 2, 4});
    zone->sfxPoint = &drip->transform();
    Walk(Walker("Player", {0, 0, 0}), 20);
    // 20 frames are 1.2 m, so the capsule's front is at z = 1.6, past the near face at z = 1.
    ASSERT_EQ(ZoneClip(), "cellar_drip");
    EXPECT_EQ(Src(director->zoneSrc())->transform().position(), Vec3(1, 2, 4));
}

TEST_F(AmbienceZoneTest, OnlyThePlayerSwitchesTheAmbience) {
    Zone({0, 0, 3}, "basement_ambience");
    Walk(Walker("Untagged", {0, 0, 0}), 60);
    // 3.6 m takes the centre well inside the box (z = 1 to 5), so the tag is what keeps the
    // ambience as it was.
    EXPECT_FALSE(director->zoneSrc());
    EXPECT_FLOAT_EQ(Src(director->worldSrc())->volume, 1.0f);
}

TEST_F(AmbienceZoneTest, WithoutADirectorZonesDoNothing) {
    Destroy(&director->gameObject());
    // Lets the destroy take effect before the zone is made.
    Frames(1);
    Zone({0, 0, 3}, "basement_ambience");
    Walk(Walker("Player", {0, 0, 0}), 60);
    // There is no director left to ask for a handle, so the sources are searched by clip name.
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
        EXPECT_FALSE(s->isPlaying() && s->clip && s->clip->name() == "basement_ambience");
}

TEST_F(AmbienceZoneTest, ResetMakesTheZoneColliderATrigger) {
    GameObject* go = GameObject::Create("Zone");
    auto* box = go->AddComponent<BoxCollider>();
    EXPECT_FALSE(box->isTrigger());
    go->AddComponent<AmbienceZone>()->Reset();
    EXPECT_TRUE(box->isTrigger());
}

}  // namespace
