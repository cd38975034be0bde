// Thrown noise makers, pickups and the throw controller: one noise per throw by default, a noise
// per bounce when asked, removal after the delay, no noise on the thrower's own capsule, a pickup
// spent once however often it is used in a frame, and the throw button following the count.
#include <gtest/gtest.h>

#include <vector>

#include "enemy/Noise/NoisePickup.h"
#include "enemy/Noise/NoiseSystem.h"
#include "enemy/Noise/NoiseThrowable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "player/Player/PlayerThrowController_Mobile.h"
#include "tests/enemy/EnemyRig.h"

namespace enemytest {
namespace {

using engine::Vec3;

// Collects the position of each noise raised on the bus, so the tests can count noises and see
// where they went off. The loudness is ignored.
class NoiseMakers : public EnemyRig {
protected:
    void SetUp() override {
        EnemyRig::SetUp();
        listen = NoiseSystem::OnNoise.Subscribe([this](const Vec3& at, float) { noises.push_back(at); });
    }
    // A bouncy ball of a noise maker dropped from `height` over the floor.
    NoiseThrowable* Drop(const Vec3& at, bool firstOnly = true) {
        // The sphere is 5 cm in radius, so it touches the floor when its centre is at y = 0.05.
        GameObject* go = GameObject::Create("Thrown");
        go->transform().SetPosition(at);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.05f);
        go->AddComponent<engine::Rigidbody>()->SetMass(0.3f);
        auto* noise = go->AddComponent<NoiseThrowable>();
        noise->noiseOnFirstImpactOnly = firstOnly;
        return noise;
    }
    std::vector<Vec3> noises;
    // Declared after `noises`, so it is destroyed first and its handler cannot outlive the list it
    // writes to.
    engine::Subscription listen;
};

// The floor is not baked, because no enemy walks here and the ball needs only the collider.
TEST_F(NoiseMakers, AThrowableMakesOneNoiseWhereItLandsAndIsGoneTenSecondsLater) {
    FloorSlab(-5, -5, 5, 5);
    NoiseThrowable* noise = Drop({1, 2, 1});
    // A Ref turns false once the object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<GameObject> thrown = &noise->gameObject();
    Run(3);
    // Three seconds leave time for bounces after the landing, and these must not add a noise.
    ASSERT_EQ(noises.size(), 1u);
    EXPECT_NEAR(noises[0].y, 0.0f, 0.1f);
    EXPECT_NEAR(noises[0].x, 1.0f, 0.1f);
    // It lands about 0.62 s after the drop.
    Run(7.4f);
    EXPECT_TRUE(thrown);
    Run(0.5f);
    EXPECT_FALSE(thrown) << "removed ten seconds after its first impact";
    EXPECT_EQ(noises.size(), 1u);
}

TEST_F(NoiseMakers, WithEveryImpactCountedEachContactMakesANoise) {
    FloorSlab(-5, -5, 5, 5);
    Solid({2, 0, -5}, {2.2f, 3, 5});
    NoiseThrowable* noise = Drop({1.5f, 0.3f, 0}, false);
    // At 6 m/s the ball covers the 0.45 m to the wall in about 0.075 s and falls only about 3 cm
    // from its 0.3 m, so it hits the wall first and the floor afterwards.
    noise->GetComponent<engine::Rigidbody>()->SetVelocity({6, 0, 0});
    Run(2);
    EXPECT_GE(noises.size(), 2u) << "the wall and the floor";
}

TEST_F(NoiseMakers, OneSpawnedInsideThePlayersCapsuleFliesOutWithoutANoise) {
    FloorSlab(-5, -5, 5, 5);
    MakePlayer({0, 0, 0});
    NoiseThrowable* noise = Drop({0, 1.2f, 0});
    // Has to come before the first step: the ball starts inside the capsule (radius 0.4, up to y =
    // 2) and would touch it at once.
    noise->IgnoreCollisionsWith(*player);
    noise->GetComponent<engine::Rigidbody>()->SetVelocity({0, 1, 8});
    // Six frames are 0.1 s, about 0.8 m of flight at 8 m/s, which takes the ball clear of the
    // capsule.
    Step(6);
    EXPECT_TRUE(noises.empty()) << "no noise on the player";
    Run(2);
    ASSERT_EQ(noises.size(), 1u);
    // Without drag it lands near z = 4.8, just inside the slab's edge at 5, so a faster throw
    // would need a larger floor.
    EXPECT_GT(noises[0].z, 1.0f);
}

// Builds a small HUD with the controller on the parent and the button as a child, so hiding the
// button does not switch off the controller that has to show it again.
class ThrowController : public NoiseMakers {
protected:
    void SetUp() override {
        NoiseMakers::SetUp();
        FloorSlab(-10, -10, 10, 10);
        MakePlayer({0, 0, 0});
        // The rig's camera child is a bare transform, so the camera component is added here.
        camera->gameObject().AddComponent<engine::Camera>();
        GameObject* hud = GameObject::Create("HUD");
        button = GameObject::Create("ThrowButton", &hud->transform());
        GameObject* label = GameObject::Create("Ammo", &hud->transform());
        ammoText = label->AddComponent<engine::Text>();
        thrower = hud->AddComponent<PlayerThrowController_Mobile>();
        thrower->throwButton = button;
        thrower->ammoText = ammoText;
        thrower->throwablePrefab = engine::AssetRef<engine::Prefab>::Load("Prefabs/NoiseMaker");
        thrower->handVisualPrefab = engine::AssetRef<engine::Prefab>::Load("Prefabs/NoiseMakerInHand");
        thrower->debugLogs = false;
        // The first frame comes after the fields are wired, so the controller starts with its
        // button and prefabs set and can hide the button for an empty count.
        Step();
    }
    PlayerThrowController_Mobile* thrower = nullptr;
    GameObject* button = nullptr;
    engine::Text* ammoText = nullptr;
};

// Follows the count 0, 1, 2, 1, 0 and checks at both ends that the button and the bottle in the
// hand agree with it.
TEST_F(ThrowController, PickupsShowTheButtonAndThrowsSpendThemUntilItHides) {
    EXPECT_FALSE(button->activeSelf());
    ASSERT_TRUE(thrower->throwablePrefab);
    GameObject* a = GameObject::Create("Bottle");
    auto* pickup = a->AddComponent<NoisePickup>();
    pickup->Collect();
    pickup->Collect();  // the same frame: once
    EXPECT_EQ(thrower->ammo, 1);
    GameObject::Create("Bottle2")->AddComponent<NoisePickup>()->Collect();
    EXPECT_EQ(thrower->ammo, 2) << "no cap on pickups";
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(ammoText->text, "2");
    ASSERT_TRUE(thrower->handVisualInstance);
    EXPECT_TRUE(thrower->handVisualInstance->activeSelf());

    // A negative amount is ignored: it neither lowers the count nor empties it.
    thrower->AddAmmo(-3);
    EXPECT_EQ(thrower->ammo, 2);

    // Fixes the aim along +z, so the landing point can be checked on one axis.
    camera->SetRotation(engine::math::LookRotation({0, 0, 1}));
    thrower->Throw();
    EXPECT_EQ(thrower->ammo, 1);
    Run(2);
    ASSERT_EQ(noises.size(), 1u) << "the thrown bottle goes off where it lands, not on the player";
    EXPECT_GT(noises[0].z, 3.0f);
    thrower->Throw();
    EXPECT_EQ(thrower->ammo, 0);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(thrower->handVisualInstance->activeSelf());
    // A throw with nothing left must not take the count below zero.
    thrower->Throw();
    EXPECT_EQ(thrower->ammo, 0);
}

TEST_F(ThrowController, AHiddenPlayerCannotThrow) {
    // One bottle in stock makes hiding the only thing that can stop the throw.
    thrower->AddAmmo(1);
    hide->hidden = true;
    thrower->Throw();
    EXPECT_EQ(thrower->ammo, 1);
    Run(1);
    EXPECT_TRUE(noises.empty());
    hide->hidden = false;
}

// Uses the plain fixture, which has no throw controller. The pickup still counts as collected,
// although nothing received the ammunition.
TEST_F(NoiseMakers, APickupWithoutAThrowControllerIsSpentWithAWarning) {
    engine::LogCapture log;
    auto* pickup = GameObject::Create("Bottle")->AddComponent<NoisePickup>();
    pickup->Collect();
    EXPECT_TRUE(pickup->collected());
    EXPECT_TRUE(log.Contains("[NoisePickup] ThrowController bulunamadı. Player'a ekli mi?"));
}

}  // namespace
}  // namespace enemytest
