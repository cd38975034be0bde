// The garage drawn by the real GL ES renderer under SDL's offscreen video driver: a tire in the
// player's hand before the broken car (the car-part button reading "Yerleştir"), the repaired car
// lit up, and the winning panel after its finish. The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "support/EngineFixture.h"
#include "support/HouseAim.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/PlayerCarParts.h"
#include "world/Victory/GameEndController.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const Vec3 kAtTheCar{5.0f, 0, 0.9f};
const Vec3 kCarBody{6.4f, 0.7f, 3.4f};

class CarScreenshot : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = kWidth;
        options_.windowHeight = kHeight;
        EngineTest::SetUp();
        PlayerDeath::GlobalInvuln = false;
        render = engine().GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        body = FindObjectOfType<FPSCharacterController>();
        look = FindObjectOfType<PlayerLookMotor>();
        hub = RaycastInteractor::Instance.Get();
        car = FindObjectOfType<CarRepairStation>();
        parts = FindObjectOfType<PlayerCarParts>();
        ASSERT_TRUE(body && look && hub && car && parts);
        Step(5);
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        PlayerDeath::GlobalInvuln = false;
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    void Aim(const Vec3& feet, const Vec3& point) {
        testsupport::AimFrom(*body, *look, feet, point, [this](int n) { Step(n); });
        Step(10);
    }
    void PressE() {
        Input::InjectKey(KeyCode::E, true);
        Step();
        Input::InjectKey(KeyCode::E, false);
        Step();
    }
    float Capture(const std::string& name) {
        render->RequestCapture();
        Step();
        auto frame = render->TakeCapture();
        EXPECT_TRUE(frame);
        if (!frame) return 0;
        EXPECT_TRUE(TryWritePngFile(*frame, GAME_BINARY_DIR "/" + name));
        double sum = 0;
        for (int y = 0; y < kHeight; y += 8)
            for (int x = 0; x < kWidth; x += 8) {
                const Color c = frame->GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        return static_cast<float>(sum / ((kWidth / 8) * (kHeight / 8)));
    }
    static std::string TextAt(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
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

    RenderSystem* render = nullptr;
    FPSCharacterController* body = nullptr;
    PlayerLookMotor* look = nullptr;
    RaycastInteractor* hub = nullptr;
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
    EXPECT_EQ(TextAt("PlayerHUD/CarPartControls/CarPartButton/Label"), "Yerleştir");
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
    EXPECT_EQ(TextAt("RunUI/GameOverPanel/Window/Title"), "MİSYON BAŞARILI");
    EXPECT_GT(Capture("car_victory_panel.png"), 0.001f);
}

}  // namespace
