// The generator, its fuel can and the lever over the real hand, hub, doors and animator: fuelling
// with and without a can, the single power-up, the can's glow, and the lever's pull before and
// after power with its waits on game time.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "support/CarrierRig.h"
#include "world/Door/DoorController.h"
#include "world/Generator/FuelCanPickup.h"
#include "world/Generator/GeneratorController.h"
#include "world/Generator/LeverSwitch.h"
#include "world/Info/EmissivePulse.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

// Builds a generator beside the player's view and, on request, a locked door and a lever, then
// checks how power passes between them. A can goes from the carrier's hand into
// TryFuelFromCarrier, which turns the generator on and raises OnPowered; the fixture counts those
// events. A lever that has a generator assigned needs that power before TryToggle succeeds, and
// then opens its door at once or after a wait. The tests make these links themselves and advance
// frames through Step, so waits are measured in game time.
class Generator : public testsupport::CarrierTest {
protected:
    void SetUp() override {
        CarrierTest::SetUp();
        GameObject* go = Box("Generator", 2.0f, {1, 0.8f, 0.6f});
        go->transform().SetPosition({4, 0.4f, 4});  // beside the view: the aim leaves the line alone
        gen = go->AddComponent<GeneratorController>();
        // The counter shows what IsPowered cannot: a second power-up of a running generator would
        // leave the flag true but raise the count to 2.
        powered = gen->OnPowered.AddListener([this] { ++poweredEvents; });
    }
    // A door whose leaf turns on its own hinge, locked until the lever opens it.
    DoorController* Door() {
        GameObject* go = Box("GarageDoor", 3.0f);
        go->transform().SetPosition({-4, 1, 4});
        // Inactive while the type, the lock and the hinge are set, so the component has all of
        // them when the object becomes active.
        go->SetActive(false);
        auto* door = go->AddComponent<DoorController>();
        door->doorType = DoorType::Locked;
        door->isLocked = true;
        door->doorHinge = &GameObject::Create("Hinge", &go->transform())->transform();
        go->SetActive(true);
        return door;
    }
    LeverSwitch* Lever(bool withAnimator) {
        GameObject* go = Box("Lever", 2.0f, {0.2f, 0.5f, 0.2f});
        go->transform().SetPosition({-4, 1, -4});
        go->SetActive(false);
        GameObject::Create("Handle", &go->transform());
        auto* lever = go->AddComponent<LeverSwitch>();
        // Without an animator leverAnimator keeps its default, and a pull opens the door inside
        // TryToggle instead of starting a timed wait.
        if (withAnimator) {
            auto* anim = go->AddComponent<Animator>();
            anim->SetController(AssetRef<AnimatorController>::Load("Animators/Lever"));
            lever->leverAnimator = anim;
        }
        go->SetActive(true);
        return lever;
    }

    GeneratorController* gen = nullptr;
    int poweredEvents = 0;
    Subscription powered;
};

TEST_F(Generator, FuelInHandStartsItOnceAndUsesTheCanUp) {
    FuelCanPickup* can = Can();
    GameObject* canObject = &can->gameObject();
    ASSERT_TRUE(carrier->TryPickupFuel(can));
    // Drops whatever the pickup played, because the check below compares the whole list of keys.
    AudioSystem::Instance()->ClearRecentPlays();
    EXPECT_TRUE(gen->TryFuelFromCarrier(carrier));
    EXPECT_TRUE(gen->IsPowered);
    EXPECT_EQ(poweredEvents, 1);
    EXPECT_FALSE(carrier->HasAnything());
    Step();
    EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"generator_idle"});
    EXPECT_EQ(GameObject::Find("FuelCan"), nullptr) << "the can is used up";
    (void)canObject;

    // Made after the lookup by name above, which could otherwise find this new can and hide
    // whether the first one was used up.
    FuelCanPickup* second = Can();
    ASSERT_TRUE(carrier->TryPickupFuel(second));
    EXPECT_TRUE(gen->TryFuelFromCarrier(carrier)) << "running: true and nothing else";
    EXPECT_EQ(carrier->CarriedFuel(), second) << "the second can stays in hand";
    EXPECT_EQ(poweredEvents, 1);
}

TEST_F(Generator, WithoutACanItCoughsAndSaysWhatItNeeds) {
    for (bool withCarrier : {true, false}) {
        SCOPED_TRACE(withCarrier);
        // Both passes expect the same message and sound, so a leftover from the first pass would
        // satisfy the second if it were not cleared.
        text->text.clear();
        AudioSystem::Instance()->ClearRecentPlays();
        if (withCarrier) {
            ASSERT_TRUE(carrier->TryPickup(Gear(3)));
        }
        EXPECT_FALSE(gen->TryFuelFromCarrier(withCarrier ? carrier : nullptr));
        EXPECT_FALSE(gen->IsPowered);
        EXPECT_EQ(text->text, "Benzin bulmalısın.");
        EXPECT_EQ(text->color, Yellow());
        Step();
        EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"generator_empty"});
        if (withCarrier) {
            EXPECT_TRUE(carrier->HasGear()) << "a gear is not fuel";
        }
        carrier->DropAllImmediate();
    }
    EXPECT_EQ(poweredEvents, 0);
}

TEST_F(Generator, KeptCanIsLeftInTheWorldWherePowerCameOn) {
    gen->destroyFuelOnUse = false;
    FuelCanPickup* can = Can();
    ASSERT_TRUE(carrier->TryPickupFuel(can));
    // Read before fuelling, while the can still hangs from the hand, to show that letting go does
    // not move it.
    const Vec3 inHand = can->transform().position();
    EXPECT_TRUE(gen->TryFuelFromCarrier(carrier));
    EXPECT_EQ(can->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(can->transform().position(), inHand), 0, 1e-4f);
    // A can that stayed kinematic would hang in the air where it was released.
    EXPECT_FALSE(can->gameObject().GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(Generator, PowerUpFiresTheOnTriggerWhenTheAnimatorHasIt) {
    auto* anim = gen->gameObject().AddComponent<Animator>();
    anim->SetController(AssetRef<AnimatorController>::Load("Animators/Generator"));
    gen->animator = anim;
    Step();
    // Checked first, so that an asset without the trigger stops the test here and is not blamed on
    // PowerUp.
    ASSERT_TRUE(anim->HasParameter("On", AnimatorParameterType::Trigger));
    gen->PowerUp();
    Step(3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Start"));
    Step(40);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Running")) << "and it keeps running";
}

TEST_F(Generator, ACarriedCanStopsGlowingAtOnceAndGlowsAgainWhenDropped) {
    GameObject* go = Box("GlowingCan", 1.5f, {0.3f, 0.3f, 0.3f});
    // Activated once the renderer and the pulse are in place, since the pulse collects its
    // renderers when its object becomes active.
    go->SetActive(false);
    go->AddComponent<Rigidbody>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* pulse = go->AddComponent<EmissivePulse>();
    auto* can = go->AddComponent<FuelCanPickup>();
    go->SetActive(true);
    Step(5);
    ASSERT_TRUE(carrier->TryPickupFuel(can));
    EXPECT_FALSE(pulse->enabled());
    // Switching a pulse off by itself leaves its last colour on the renderer, so the pickup also
    // has to write black over it.
    EXPECT_TRUE(renderer->hasEmissionOverride());
    EXPECT_EQ(renderer->emission(), Color(0, 0, 0, 1));
    carrier->DropForward();
    EXPECT_TRUE(pulse->enabled());
}

TEST_F(Generator, TheLeverRefusesWithoutPowerAndOpensTheDoorAfterFuelling) {
    DoorController* door = Door();
    LeverSwitch* lever = Lever(false);
    // Assigning the generator is what makes the lever ask for power; the next test leaves it unset
    // and the first pull works.
    lever->generator = gen;
    lever->doorA = door;
    EXPECT_FALSE(lever->TryToggle());
    EXPECT_EQ(text->text, "Jeneratörü açmalısın.");
    EXPECT_EQ(text->color, Yellow());
    EXPECT_FALSE(lever->used()) << "a refused pull does not count";
    EXPECT_TRUE(door->isLocked);

    ASSERT_TRUE(carrier->TryPickupFuel(Can()));
    ASSERT_TRUE(gen->TryFuelFromCarrier(carrier));
    EXPECT_TRUE(lever->TryToggle());
    EXPECT_TRUE(lever->used());
    EXPECT_FALSE(lever->TryToggle()) << "one shot";
    Step();
    EXPECT_FALSE(door->isLocked);
    EXPECT_TRUE(door->isOpen);
    EXPECT_FALSE(lever->running());
}

TEST_F(Generator, ALeverWithoutAGeneratorWorksAtOnce) {
    DoorController* door = Door();
    LeverSwitch* lever = Lever(false);
    lever->doorA = door;
    lever->oneShot = false;
    EXPECT_TRUE(lever->TryToggle());
    EXPECT_TRUE(door->isOpen) << "no lever animation: the door opens in the same call";
    EXPECT_TRUE(lever->TryToggle()) << "not one shot";
}

TEST_F(Generator, TheDoorWaitsForTheLeverOnGameTime) {
    struct Row {
        const char* state;   // leverStateName
        float doorAfterMin;  // seconds of game time
        float doorAfterMax;
    };
    // No state: the 0.5 s delay. The 0.6 s "Pull" state: once it reaches 99 %. A state the lever
    // lacks: the delay again, with a warning.
    for (const Row& row : {Row{"", 0.45f, 0.55f}, Row{"Pull", 0.55f, 0.7f}, Row{"Missing", 0.45f, 0.55f}}) {
        SCOPED_TRACE(row.state);
        DoorController* door = Door();
        LeverSwitch* lever = Lever(true);
        lever->doorA = door;
        lever->leverStateName = row.state;
        lever->debugLogs = true;
        Step();
        LogCapture capture;
        ASSERT_TRUE(lever->TryToggle());
        float t = 0;
        // The 3 s cap ends the loop if the door never opens, and the upper bound below then
        // reports it.
        while (!door->isOpen && t < 3) {
            Step(1, 0.01f);
            t += 0.01f;
        }
        // With the 0.5 s delay the door opens after about 50 steps of 0.01 s. For "Pull", 99 % of
        // 0.6 s is 0.594 s, so t ends near 0.6.
        EXPECT_GE(t, row.doorAfterMin);
        EXPECT_LE(t, row.doorAfterMax);
        if (std::string(row.state) == "Missing") {
            EXPECT_TRUE(capture.Contains("[Lever] State not found: Missing -> using leverToDoorDelay"));
        } else {
            // The row with an empty state name expects this line too, so the "Pull" in it is the
            // trigger and does not come from leverStateName.
            EXPECT_TRUE(capture.Contains("[Lever] Trigger -> Pull"));
        }
        Destroy(&door->gameObject());
        Destroy(&lever->gameObject());
        Step();
    }
}

TEST_F(Generator, WhileTheSequenceRunsAnotherPullIsRefused) {
    LeverSwitch* lever = Lever(true);
    lever->oneShot = false;
    lever->debugLogs = true;
    Step();
    ASSERT_TRUE(lever->TryToggle());
    LogCapture capture;
    EXPECT_FALSE(lever->TryToggle());
    EXPECT_TRUE(capture.Contains("[Lever] already running."));
    // 40 frames are about 0.67 s, longer than both the 0.5 s delay and the 0.6 s state, so the
    // sequence is over either way.
    Step(40);
    EXPECT_FALSE(lever->running());
    EXPECT_TRUE(lever->TryToggle());
}

}  // namespace
