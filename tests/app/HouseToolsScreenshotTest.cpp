// The house's hand tools as a player meets them, drawn by the real GL ES renderer under SDL's
// offscreen video driver: the axe taken from the workshop bench and held in hand, the valve room's
// barricade broken with it, the axe swapped for the wrench (the axe stays on the bench) and the
// garage side door's lock turned. The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Tools/PlayerToolManager.h"
#include "support/EngineFixture.h"
#include "support/HouseAim.h"
#include "world/Door/DoorController.h"
#include "world/Tools/BreakableBarricade.h"
#include "world/Tools/ToolPickup.h"
#include "world/Tools/ToolUnlockableDoor.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class HouseToolsScreenshot : public testsupport::EngineTest {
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
        for (EnemyAI* enemy : FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        body = FindObjectOfType<FPSCharacterController>();
        look = FindObjectOfType<PlayerLookMotor>();
        hub = RaycastInteractor::Instance.Get();
        tools = PlayerToolManager::Instance.Get();
        ASSERT_TRUE(body && look && hub && tools);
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
    PlayerToolManager* tools = nullptr;
};

TEST_F(HouseToolsScreenshot, AxeInHandBreaksTheBarricadeAndTheWrenchOpensTheGarageSideDoor) {
    GameObject* axe = GameObject::Find("Axe");
    ASSERT_NE(axe, nullptr);
    ASSERT_NE(axe->GetComponent<ToolPickup>(), nullptr);
    Aim({-8.8f, -2.7f, 27.3f}, axe->transform().TransformPoint({0, 0.3f, 0}));  // mid-handle
    ASSERT_TRUE(hub->ActionShown());
    PressE();
    Step(10);
    ASSERT_EQ(tools->currentTool, ToolType::Axe);
    ASSERT_NE(tools->HandVisual(), nullptr);
    // The axe in hand, looking at the barricade across the workshop.
    auto* barricade = FindObjectOfType<BreakableBarricade>();
    ASSERT_NE(barricade, nullptr);
    Aim({-6.7f, -2.7f, 29.6f}, barricade->transform().position());
    EXPECT_TRUE(hub->ActionShown());
    EXPECT_GT(Capture("house_axe_in_hand.png"), 0.01f);

    for (int swing = 0; swing < 3 && !barricade->IsBroken(); ++swing) {
        PressE();
        Step(50);
    }
    EXPECT_TRUE(barricade->IsBroken());
    Step(60);
    EXPECT_FALSE(barricade->blockerCollider->enabled());
    EXPECT_GT(Capture("house_barricade_broken.png"), 0.01f);

    // Taking the wrench lays the axe down where the wrench lay.
    GameObject* wrench = GameObject::Find("Wrench");
    ASSERT_NE(wrench, nullptr);
    Aim({-8.8f, -2.7f, 28.4f}, wrench->transform().TransformPoint({0, 0.17f, 0}));  // mid-shaft
    ASSERT_TRUE(hub->ActionShown());
    PressE();
    Step(10);
    EXPECT_EQ(tools->currentTool, ToolType::Wrench);
    ASSERT_NE(tools->LastDroppedInstance(), nullptr);
    EXPECT_EQ(tools->LastDroppedInstance()->name(), "Axe_Dropped");

    auto* door = GameObject::Find("Storage_Garage_Door")->GetComponent<DoorController>();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->isLocked);
    Aim({8.2f, 0, 7.9f}, {8.0f, 1.2f, 6.7f});
    ASSERT_TRUE(hub->ActionShown());
    PressE();
    Step(240);
    EXPECT_FALSE(door->isLocked);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(door->GetComponent<ToolUnlockableDoor>(), nullptr);
    EXPECT_GT(Capture("house_garage_side_door_open.png"), 0.01f);
}

}  // namespace
