// The hub's rows for the carried puzzles, aimed at and pressed as a player would: the fuel can and
// the kid offered and taken, the rescue seat's and the lever's prompts, and the generator's line,
// which always says how the generator stands.
#include <gtest/gtest.h>

#include "support/CarrierRig.h"
#include "world/Door/DoorController.h"
#include "world/Generator/FuelCanPickup.h"
#include "world/Generator/GeneratorController.h"
#include "world/Generator/LeverSwitch.h"
#include "world/Kid/KidPickup.h"
#include "world/Kid/RescueCarStation.h"

using namespace engine;

namespace {

class CarryRows : public testsupport::CarrierTest {
protected:
    template <class T>
    T* Target(const char* name) {
        GameObject* go = Box(name, 2.0f, {0.8f, 0.8f, 0.8f});
        return go->AddComponent<T>();
    }
    // A shelf under the items laid at eye height 2 m ahead, so they stay in the aim.
    void Shelf() {
        GameObject* shelf = Box("Shelf", 2.0f, {1, 0.1f, 1});
        shelf->transform().SetPosition(kEye + Vec3(0, -0.2f, 2.0f));
    }
    void Look() { Step(3); }
    void PressNow() {
        WaitPastIgnoreWindow();
        Press();
        Step();
    }
    bool ButtonUp() const { return hub->ActionShown(); }
};

TEST_F(CarryRows, TheFuelCanAndTheKidAreOfferedAndTaken) {
    Shelf();
    FuelCanPickup* can = Can(2);
    Look();
    EXPECT_TRUE(ButtonUp());
    EXPECT_TRUE(hub->InteractAvailable);
    PressNow();
    EXPECT_EQ(carrier->CarriedFuel(), can);
    carrier->DropAllImmediate(Vec3(5, 0, 5));

    KidPickup* kid = Kid(2);
    Look();
    EXPECT_TRUE(ButtonUp());
    PressNow();
    EXPECT_EQ(carrier->CarriedKid(), kid);
}

TEST_F(CarryRows, TheGeneratorLineAlwaysSaysHowItStands) {
    auto* gen = Target<GeneratorController>("Generator");
    Look();
    EXPECT_FALSE(ButtonUp()) << "no fuel in hand";
    EXPECT_EQ(text->text, "Benzin bulmalısın.");
    EXPECT_EQ(text->color, Yellow());

    ASSERT_TRUE(carrier->TryPickupFuel(Can(6)));
    Look();
    EXPECT_TRUE(ButtonUp());
    EXPECT_EQ(text->text, "Benzin bulmalısın.");
    PressNow();
    EXPECT_TRUE(gen->IsPowered);
    EXPECT_FALSE(carrier->HasAnything());
    Look();
    EXPECT_FALSE(ButtonUp());
    EXPECT_EQ(text->text, "Jeneratör çalışıyor.");
    EXPECT_EQ(text->color, White());
}

TEST_F(CarryRows, TheLeverPromptsUntilThePowerIsOnAndAPressPullsIt) {
    GameObject* genGo = GameObject::Create("Generator");
    auto* gen = genGo->AddComponent<GeneratorController>();
    auto* lever = Target<LeverSwitch>("Lever");
    lever->generator = gen;
    Look();
    EXPECT_TRUE(ButtonUp());
    EXPECT_EQ(text->text, "Jeneratörü açmalısın.");
    EXPECT_EQ(text->color, Yellow());
    PressNow();
    EXPECT_FALSE(lever->used()) << "the press only repeats the message";

    gen->PowerUp();
    Step(200);  // past the refusal's time on the line
    Look();
    EXPECT_TRUE(ButtonUp());
    PressNow();
    EXPECT_TRUE(lever->used());
}

TEST_F(CarryRows, TheRescueSeatOffersOnlyWithTheKidInArms) {
    auto* seat = Target<RescueCarStation>("RescueSeat");
    ASSERT_TRUE(carrier->TryPickup(Gear(6)));
    Look();
    EXPECT_FALSE(ButtonUp());
    EXPECT_EQ(text->text, "Önce çocuğu al.");
    EXPECT_EQ(text->color, Yellow());
    carrier->DropAllImmediate(Vec3(5, 0, 5));

    KidPickup* kid = Kid(6);
    GameObject* kidObject = &kid->gameObject();
    ASSERT_TRUE(carrier->TryPickupKid(kid));
    Look();
    EXPECT_TRUE(ButtonUp());
    PressNow();
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_EQ(kidObject->transform().parent(), &seat->transform())
        << "the kid's pickup is gone, the kid sits";
}

}  // namespace
