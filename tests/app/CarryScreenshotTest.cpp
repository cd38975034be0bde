// The carried puzzles in the house drawn by the real GL ES renderer under SDL's offscreen video
// driver, played as a player would with the aim and the E key: the pantry's fuel can carried down to
// the generator, which runs with its lamp lit; the lever then opens the garage's inner door; the kid
// carried from its room to the car's rear seat. The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "run/Quest/QuestSystem.h"
#include "support/WindowShots.h"
#include "world/Door/DoorController.h"
#include "world/Generator/GeneratorController.h"
#include "world/Generator/LeverSwitch.h"
#include "world/Kid/KidPickup.h"

using namespace engine;

namespace {

class CarryScreenshot : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        SendTheEnemyAway();
        carrier = PlayerGearCarrier::Instance.Get();
        ASSERT_NE(carrier, nullptr);
        Step(5);
    }
    static bool Shown(const std::string& path) {
        const GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }

    PlayerGearCarrier* carrier = nullptr;
};

TEST_F(CarryScreenshot, TheFuelCanStartsTheGeneratorAndTheLeverOpensTheGarage) {
    GameObject* can = GameObject::Find("GeneratorFuelCan");
    auto* gen = FindObjectOfType<GeneratorController>();
    auto* lever = FindObjectOfType<LeverSwitch>();
    GameObject* garageDoor = GameObject::Find("Hall_Garage_Door");
    ASSERT_TRUE(can && gen && lever && garageDoor);
    auto* door = garageDoor->GetComponent<DoorController>();
    ASSERT_TRUE(door->isLocked);

    Aim({-10.5f, 0, 16.4f}, can->transform().position() + Vec3(0, 0.2f, 0));
    PressE();
    ASSERT_TRUE(carrier->HasFuel()) << "the pantry's can in hand";
    EXPECT_TRUE(Shown("PlayerHUD/CarryDropControls/CarryDropButton"));

    const Vec3 genAt = gen->transform().position();
    Aim(genAt + Vec3(2.2f, 0, 0.3f), genAt + Vec3(0, 0.5f, 0));
    EXPECT_EQ(hub->infoText->text, "Benzin bulmalısın.");
    EXPECT_GT(Capture("generator_fuel_in_hand.png"), 0.002f);
    PressE();
    ASSERT_TRUE(gen->IsPowered);
    EXPECT_FALSE(carrier->HasAnything());
    Step(60);
    EXPECT_EQ(hub->infoText->text, "Jeneratör çalışıyor.");
    ASSERT_TRUE(QuestSystem::Instance);
    EXPECT_TRUE(QuestSystem::Instance->IsQuestCompleted("power_generator"));
    EXPECT_GT(Capture("generator_running.png"), 0.002f);

    const Vec3 leverAt = lever->transform().position();
    Aim(leverAt + Vec3(-1.6f, -1.2f, 0), leverAt);
    PressE();
    EXPECT_TRUE(lever->used());
    Step(90);
    EXPECT_FALSE(door->isLocked);
    EXPECT_TRUE(door->isOpen) << "the garage's inner door opened";
}

TEST_F(CarryScreenshot, TheKidIsCarriedToTheCarsRearSeat) {
    GameObject* kid = GameObject::Find("Kid");
    GameObject* seat = GameObject::Find("RescueSeatMount/RearSeat");
    ASSERT_TRUE(kid && seat);
    const Vec3 kidAt = kid->transform().position();
    Aim(kidAt + Vec3(1.4f, 0, 0), kidAt + Vec3(0, 0.6f, 0));
    PressE();
    ASSERT_TRUE(carrier->HasKid());
    EXPECT_TRUE(Shown("PlayerHUD/GearDropControls/DropGearButton"));
    Step(20);
    EXPECT_GT(Capture("kid_carried.png"), 0.002f);

    const Vec3 seatAt = seat->transform().position();
    Aim(seatAt + Vec3(-1.3f, -0.9f, -0.8f), seatAt + Vec3(0, 0.1f, 0));
    PressE();
    EXPECT_FALSE(carrier->HasAnything());
    Step(5);
    EXPECT_EQ(kid->GetComponent<KidPickup>(), nullptr) << "seated for good";
    ASSERT_TRUE(QuestSystem::Instance);
    EXPECT_TRUE(QuestSystem::Instance->IsQuestCompleted("rescue_kid"));
    EXPECT_EQ(kid->transform().parent()->gameObject().name(), "SeatPoint");
    EXPECT_GT(Capture("kid_seated.png"), 0.002f);
}

}  // namespace
