// The house drawn by the real GL ES renderer under SDL's offscreen video driver while the player
// uses things: the hall's door to the living room swung open, the kitchen drawer out with the
// cellar key in it, and the info line saying why the bathroom door will not open. The PNGs are
// kept in the build tree for a look.
#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/WindowShots.h"
#include "world/Door/DoorController.h"
#include "world/Drawer/DrawerSlideController.h"

using namespace engine;

namespace {

class HouseInteractionScreenshot : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        SendTheEnemyAway();
        Step(5);
    }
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
