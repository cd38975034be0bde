// The garage drawn by the real GL ES renderer under SDL's offscreen video driver: a tire in the
// player's hand before the broken car (the car-part button reading "Yerleştir"), the repaired car
// lit up, and the winning panel after its finish. The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "player/Player/PlayerDeath.h"
#include "support/WindowShots.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/PlayerCarParts.h"
#include "world/Victory/GameEndController.h"

using namespace engine;

namespace {

const Vec3 kAtTheCar{5.0f, 0, 0.9f};
const Vec3 kCarBody{6.4f, 0.7f, 3.4f};

class CarScreenshot : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        car = FindObjectOfType<CarRepairStation>();
        parts = FindObjectOfType<PlayerCarParts>();
        ASSERT_TRUE(car && parts);
        Step(5);
    }
    void RepairAllButOneTire() {
        car->placedTires = 3;
        car->placedGas = 5;
        car->placedOil = 1;
        car->engineInstalled = car->batteryInstalled = car->keyInserted = true;
        for (int i = 0; i < 3; ++i)
            car->tireVisuals[static_cast<size_t>(i)]->SetActive(true);
        car->engineVisual->SetActive(true);
        car->batteryVisual->SetActive(true);
        car->oilVisual->SetActive(true);
    }

    CarRepairStation* car = nullptr;
    PlayerCarParts* parts = nullptr;
};

TEST_F(CarScreenshot, ATireInHandBeforeTheBrokenCar) {
    GameObject* tire = GameObject::Find("Tire_Garage_01");
    ASSERT_NE(tire, nullptr);
    Aim({4.0f, 0, 5.0f}, tire->transform().position() + Vec3(0, 0.1f, 0));
    PressE();
    ASSERT_TRUE(parts->HasHeld());
    Aim({4.2f, 0, 0.8f}, {6.4f, 0.5f, 3.4f});
    EXPECT_EQ(testsupport::TextAt("PlayerHUD/CarPartControls/CarPartButton/Label"), "Yerleştir");
    EXPECT_GT(Capture("car_tire_in_hand.png"), 0.005f);
}

TEST_F(CarScreenshot, TheRepairedCarLightsUpAndTheRunIsWon) {
    RepairAllButOneTire();
    GameObject* tire = GameObject::Find("Tire_Garage_02");
    ASSERT_NE(tire, nullptr);
    Aim({9.0f, 0, 1.6f}, tire->transform().position() + Vec3(0, 0.1f, 0));
    PressE();
    Aim(kAtTheCar, kCarBody);
    PressE();
    ASSERT_TRUE(car->CanFinishNow());
    Step(30);
    EXPECT_EQ(hub->infoText->text, "Arabayı çalıştır.");
    EXPECT_GT(Capture("car_ready.png"), 0.005f);
    PressE();
    ASSERT_TRUE(GameEndController::Instance->IsFinishing());
    Step(60 * 3);
    ASSERT_TRUE(GameEndController::Instance->IsFinished());
    EXPECT_EQ(testsupport::TextAt("RunUI/GameOverPanel/Window/Title"), "MİSYON BAŞARILI");
    EXPECT_GT(Capture("car_victory_panel.png"), 0.001f);
}

}  // namespace
