// The house drawn by the real GL ES renderer under SDL's offscreen video driver while the player
// uses things: the hall's door to the living room swung open, the kitchen drawer out with the
// cellar key in it, and the info line saying why the bathroom door will not open. The PNGs are
// kept in the build tree for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "support/EngineFixture.h"
#include "support/HouseAim.h"
#include "world/Door/DoorController.h"
#include "world/Drawer/DrawerSlideController.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class HouseInteractionScreenshot : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = kWidth;
        options_.windowHeight = kHeight;
        EngineTest::SetUp();
        render = engine().GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // These scenes are about the house's things; its enemy would end them early.
        for (EnemyAI* enemy : FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        body = FindObjectOfType<FPSCharacterController>();
        look = FindObjectOfType<PlayerLookMotor>();
        hub = RaycastInteractor::Instance.Get();
        ASSERT_TRUE(body && look && hub);
        Step(5);
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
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
    // Captures the next frame into the build tree; the mean brightness of the whole frame.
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

    RenderSystem* render = nullptr;
    FPSCharacterController* body = nullptr;
    PlayerLookMotor* look = nullptr;
    RaycastInteractor* hub = nullptr;
};

TEST_F(HouseInteractionScreenshot, HallDoorSwungOpenIntoTheLivingRoom) {
    auto* door = GameObject::Find("Hall_Living_Door")->GetComponent<DoorController>();
    Aim({-0.6f, 0, 3.2f}, {-2.1f, 1.3f, 3.4f});
    ASSERT_TRUE(hub->ActionShown());
    PressE();
    Step(90);
    Aim({-0.6f, 0, 3.2f}, {-3.0f, 1.0f, 3.0f});
    EXPECT_TRUE(door->isOpen);
    EXPECT_GT(Capture("house_door_open.png"), 0.01f);
}

TEST_F(HouseInteractionScreenshot, KitchenDrawerOutWithTheKeyInIt) {
    auto* drawer = GameObject::Find("Kitchen_02_Drawer")->GetComponentInChildren<DrawerSlideController>();
    Aim({-5.7f, 0, 16.4f}, {-5.7f, 0.7f, 17.22f});
    PressE();
    Step(40);
    EXPECT_TRUE(drawer->isOpen);
    GameObject* key = GameObject::Find("CellarKey");
    ASSERT_NE(key, nullptr);
    Aim({-5.7f, 0, 16.3f}, key->transform().position());
    EXPECT_EQ(hub->infoText->text, "Bodrum anahtarı.");
    Step(30);
    EXPECT_GT(Capture("house_drawer_out.png"), 0.01f);
}

TEST_F(HouseInteractionScreenshot, InfoLineSaysTheBathroomDoorIsStuck) {
    Aim({0.8f, 0, 10.6f}, {2.1f, 1.3f, 10.6f});
    PressE();
    Step(40);
    EXPECT_EQ(hub->infoText->text, "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!");
    EXPECT_GT(hub->canvasGroup->alpha, 0.95f);
    EXPECT_GT(Capture("house_info_line.png"), 0.01f);
}

}  // namespace
