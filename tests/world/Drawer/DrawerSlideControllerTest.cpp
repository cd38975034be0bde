// Drawers: the eased slide on game time, the use cooldown, reversal from mid-motion with the full
// duration, the lock, and ray blockers that switch only when a motion ends.
#include "world/Drawer/DrawerSlideController.h"

#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "support/AudioMeasure.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

class DrawerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::MakeKeyedAudio({});
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // A drawer at (0, 1, 2) sliding 0.4 m along +Z in 0.25 s, whose front collider blocks rays while shut.
    DrawerSlideController* MakeDrawer(bool authoredOpen = false) {
        GameObject* go = GameObject::Create("Drawer");
        go->SetActive(false);
        go->transform().SetPosition({0, 1, 2});
        front = go->AddComponent<BoxCollider>();
        front->SetSize({0.6f, 0.2f, 0.05f});
        drawer = go->AddComponent<DrawerSlideController>();
        drawer->isOpen = authoredOpen;
        drawer->blockRaysWhenClosed.emplace_back(front);
        drawer->openSfx = testsupport::SineClip("drawer_open", 0.2f);
        drawer->closeSfx = testsupport::SineClip("drawer_close", 0.2f);
        drawer->lockedSfx = testsupport::SineClip("drawer_locked", 0.2f);
        go->SetActive(true);
        AudioSystem::Instance()->ClearRecentPlays();
        return drawer;
    }
    float Z() const { return drawer->transform().localPosition().z; }
    int FrontLayer() const { return front->gameObject().layer(); }

    DrawerSlideController* drawer = nullptr;
    BoxCollider* front = nullptr;
};

TEST_F(DrawerTest, OpensWithAnEasedMotionAndSnapsAtTheEnd) {
    MakeDrawer();
    drawer->TryInteract();
    EXPECT_TRUE(drawer->isOpen);  // names the target at once
    Step(6, 0.025f);              // 0.15 of 0.25 s: past half-way on the ease
    EXPECT_GT(Z(), 2.2f);
    EXPECT_LT(Z(), 2.4f);
    Step(5, 0.025f);
    EXPECT_FLOAT_EQ(Z(), 2.4f);
    EXPECT_FALSE(drawer->IsMoving());
    EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"drawer_open"});
}

TEST_F(DrawerTest, SecondUseWithinCooldownIsIgnoredAndALaterOneReversesFromWhereItIs) {
    MakeDrawer();
    drawer->TryInteract();
    Step(2, 0.025f);  // 0.05 s: inside the 0.1 s cooldown
    drawer->TryInteract();
    EXPECT_TRUE(drawer->isOpen);
    Step(4, 0.025f);  // 0.15 s: cooldown over, still moving
    ASSERT_TRUE(drawer->IsMoving());
    const float mid = Z();
    drawer->TryInteract();
    EXPECT_FALSE(drawer->isOpen);
    Step();
    EXPECT_LT(Z(), mid);  // heading back from where it was, not from the open end
    Step(9, 0.025f);      // 0.242 s since the reversal: not there yet, the full duration runs
    EXPECT_GT(Z(), 2.0f);
    Step(1, 0.025f);
    EXPECT_FLOAT_EQ(Z(), 2.0f);
    EXPECT_EQ(PlayedKeys(), (std::vector<std::string>{"drawer_open", "drawer_close"}));
}

TEST_F(DrawerTest, BlockersSwitchLayerOnlyWhenTheMotionEnds) {
    MakeDrawer();
    const int closedLayer = LayerMask::NameToLayer("Default");
    const int openLayer = LayerMask::NameToLayer("Ignore Raycast");
    EXPECT_EQ(FrontLayer(), closedLayer);
    drawer->TryInteract();
    Step(5, 0.025f);
    EXPECT_EQ(FrontLayer(), closedLayer);  // still moving
    Step(6, 0.025f);
    EXPECT_EQ(FrontLayer(), openLayer);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 5.0f));  // the interaction ray passes now
    drawer->TryInteract();
    Step(5, 0.025f);
    EXPECT_EQ(FrontLayer(), openLayer);
    Step(6, 0.025f);
    EXPECT_EQ(FrontLayer(), closedLayer);
}

TEST_F(DrawerTest, BlockersCanBeSwitchedOffInsteadOfMoved) {
    GameObject* go = GameObject::Create("Drawer");
    go->SetActive(false);
    auto* box = go->AddComponent<BoxCollider>();
    auto* d = go->AddComponent<DrawerSlideController>();
    d->useLayerSwapInsteadOfDisable = false;
    d->isOpen = true;
    d->blockRaysWhenClosed.emplace_back(box);
    go->SetActive(true);
    EXPECT_FALSE(box->enabled());
    d->TryInteract();
    Step(20, 0.025f);
    EXPECT_TRUE(box->enabled());
}

TEST_F(DrawerTest, UnknownLayerNameLeavesTheBlockersAsTheyAre) {
    GameObject* go = GameObject::Create("Drawer");
    go->SetActive(false);
    auto* box = go->AddComponent<BoxCollider>();
    auto* d = go->AddComponent<DrawerSlideController>();
    d->openLayerName = "NoSuchLayer";
    d->blockRaysWhenClosed.emplace_back(box);
    go->SetActive(true);
    d->TryInteract();
    Step(20, 0.025f);
    EXPECT_EQ(go->layer(), LayerMask::NameToLayer("Default"));
}

TEST_F(DrawerTest, LockedDrawerPlaysItsLockedSoundOnEveryPressWithoutCooldown) {
    MakeDrawer();
    drawer->isLocked = true;
    drawer->TryInteract();
    drawer->TryInteract();
    Step();
    EXPECT_EQ(PlayedKeys(), (std::vector<std::string>{"drawer_locked", "drawer_locked"}));
    EXPECT_FALSE(drawer->isOpen);
    EXPECT_FLOAT_EQ(Z(), 2.0f);
}

TEST_F(DrawerTest, AuthoredOpenTreatsTheAuthoredPlaceAsShut) {
    MakeDrawer(true);
    EXPECT_FLOAT_EQ(Z(), 2.4f);
    EXPECT_FLOAT_EQ(drawer->closedLocal.z, 2.0f);
    EXPECT_EQ(FrontLayer(), LayerMask::NameToLayer("Ignore Raycast"));
}

TEST_F(DrawerTest, PausedDrawerNeitherMovesNorLeavesItsCooldown) {
    MakeDrawer();
    drawer->TryInteract();
    Step(2, 0.025f);
    const float z = Z();
    Time::SetTimeScale(0);
    Step(20, 0.025f);
    EXPECT_FLOAT_EQ(Z(), z);
    drawer->TryInteract();  // game time has not passed the cooldown
    EXPECT_TRUE(drawer->isOpen);
}

}  // namespace
