// The house's hand tools as a player meets them, drawn by the real GL ES renderer under SDL's
// offscreen video driver: the axe taken from the workshop bench and held in hand, the valve room's
// barricade broken with it, the axe swapped for the wrench (the axe stays on the bench) and the
// garage side door's lock turned. The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "player/Tools/PlayerToolManager.h"
#include "support/WindowShots.h"
#include "world/Door/DoorController.h"
#include "world/Tools/BreakableBarricade.h"
#include "world/Tools/ToolPickup.h"
#include "world/Tools/ToolUnlockableDoor.h"

using namespace engine;

namespace {

class HouseToolsScreenshot : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        SendTheEnemyAway();
        tools = PlayerToolManager::Instance.Get();
        ASSERT_NE(tools, nullptr);
        Step(5);
    }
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
