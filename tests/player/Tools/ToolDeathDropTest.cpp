// Every way the player dies lays the tool in hand on the ground, so the respawn's emptying of the
// hand never destroys a tool.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "player/Player/PlayerDeath.h"
#include "run/Days/DayManager.h"
#include "support/ToolRig.h"

using namespace engine;

namespace {

// Adds a player who can die and a respawn point well away from him, at (6, 8) against (1, 2) on
// the ground plane. A tool found near the first place was therefore left where he fell and did not
// travel with the respawn.
class ToolDeathDrop : public testsupport::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        player->transform().SetPosition({1, 0, 2});
        death = player->AddComponent<PlayerDeath>();
        GameObject* spawn = GameObject::Create("Respawn");
        spawn->SetTag("Respawn");
        spawn->transform().SetPosition({6, 0, 8});
        // The flag is static and outlives a test. Left on by an earlier respawn, it could make the
        // next death count for nothing, so it is reset before and after.
        PlayerDeath::GlobalInvuln = false;
    }
    void TearDown() override {
        PlayerDeath::GlobalInvuln = false;
        ToolTest::TearDown();
    }
    void AddDayCounter() {
        GameObject* go = GameObject::Create("DayManager");
        // Inactive while the fields are set, so the component wakes with these values and not with
        // its defaults.
        go->SetActive(false);
        days = go->AddComponent<DayManager>();
        days->maxDays = 5;
        days->currentDay = 5;
        days->showPopupOnRespawn = false;
        go->SetActive(true);
        Step();
    }
    void RunUntilIdle() {
        // Needs AddDayCounter first, since days is null until then. The cap of 1200 frames, 20 s,
        // turns a flow that never ends into a failed check and not a hang.
        for (int i = 0; i < 1200 && days->IsProcessing(); ++i)
            Step(1, 1.0f / 60.0f);
    }
    void ExpectAxeLiesNear(const Vec3& where) {
        GameObject* dropped = tools->LastDroppedInstance();
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(dropped->name(), "Axe_Dropped");
        EXPECT_NEAR(dropped->transform().position().x, where.x, 0.05f);
        EXPECT_NEAR(dropped->transform().position().z, where.z, 0.05f);
        ASSERT_NE(dropped->GetComponent<ToolPickup>(), nullptr);
        EXPECT_EQ(dropped->GetComponent<ToolPickup>()->tool.damage, 2);
    }
    // The damage of 2 serves as a mark: finding it on the pickup shows that the definition
    // travelled with the tool and not just its type.
    ToolDef Axe() {
        ToolDef def = Def(ToolType::Axe);
        def.damage = 2;
        return def;
    }

    PlayerDeath* death = nullptr;
    DayManager* days = nullptr;
};

TEST_F(ToolDeathDrop, DieLaysTheToolWhereThePlayerFell) {
    tools->GiveToolAndEquip(Axe());
    // Checked without a step and without a day counter, so the drop has to happen inside Die
    // itself.
    death->Die();
    EXPECT_EQ(tools->currentTool, ToolType::None);
    ExpectAxeLiesNear({1, 0, 2});
}

TEST_F(ToolDeathDrop, ADeathHandedStraightToTheDayCounterStillDropsTheTool) {
    AddDayCounter();
    tools->GiveToolAndEquip(Axe());
    // A kill volume or a landed enemy hit reaches the day counter without PlayerDeath.Die.
    days->HandlePlayerDeath();
    RunUntilIdle();
    EXPECT_EQ(days->currentDay, 4);
    EXPECT_EQ(tools->currentTool, ToolType::None);
    ExpectAxeLiesNear({1, 0, 2});
}

TEST_F(ToolDeathDrop, TheRespawnRemakesTheDroppedToolWhenItWasDestroyed) {
    AddDayCounter();
    tools->GiveToolAndEquip(Axe());
    death->Die();
    ASSERT_NE(tools->LastDroppedInstance(), nullptr);
    // Has to come after the death, which makes the instance, and before the frames that carry the
    // flow through the respawn, which must notice the loss and make it again.
    DestroyImmediate(tools->LastDroppedInstance());
    RunUntilIdle();
    EXPECT_EQ(tools->currentTool, ToolType::None);
    ASSERT_NE(tools->LastDroppedInstance(), nullptr);
    EXPECT_EQ(tools->LastDroppedInstance()->GetComponent<ToolPickup>()->tool.damage, 2);
    // Taken again, it is the same tool as before the death.
    tools->LastDroppedInstance()->GetComponent<ToolPickup>()->Collect();
    ASSERT_NE(tools->FindDef(ToolType::Axe), nullptr);
    EXPECT_EQ(tools->FindDef(ToolType::Axe)->damage, 2);
    EXPECT_EQ(tools->currentTool, ToolType::Axe);
}

}  // namespace
