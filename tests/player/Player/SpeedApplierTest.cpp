// The speed applier and the upgrades service meet in either order; the speed level counts once.
#include "player/Player/SpeedApplier.h"

#include <gtest/gtest.h>

#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

struct OrderCase {
    const char* name;
    bool upgradesFirst;  // the upgrades service exists before the applier's scene start
    int stepsBetween;    // frames between the applier's start and the upgrades' arrival
};

class SpeedApplierOrder : public PlayerTest, public ::testing::WithParamInterface<OrderCase> {};

// Repaired: an upgrades service that turned up after the applier had started was never followed,
// and the body (told that the applier's value carries the upgrade) left it out too: level 4 walked
// at 4.5 m/s instead of 5.4.
TEST_P(SpeedApplierOrder, CountsTheSpeedLevelOnceWhicheverComesFirst) {
    const OrderCase& c = GetParam();
    Prefs::SetInt(PlayerUpgrades::K_SPEED, 4);
    auto makeUpgrades = [] { return GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>(); };
    PlayerUpgrades* upgrades = c.upgradesFirst ? makeUpgrades() : nullptr;
    Floor();
    MakePlayer();
    auto* applier = GameObject::Create("SpeedApplier")->AddComponent<SpeedApplier>();
    applier->movementController = controller;
    StepPhysics(1 + c.stepsBetween);
    if (!upgrades) upgrades = makeUpgrades();
    StepPhysics(1);
    EXPECT_FLOAT_EQ(controller->moveSpeed, 4.5f * 1.2f);
    EXPECT_FLOAT_EQ(controller->GetCurrentSpeed(), 4.5f * 1.2f);
    // Later purchases reach it too.
    upgrades->SetLevel(UpgradeType::Speed, 5);
    upgrades->OnUpgradesChanged.Raise();
    EXPECT_FLOAT_EQ(controller->GetCurrentSpeed(), 4.5f * 1.25f);
}

INSTANTIATE_TEST_SUITE_P(Order, SpeedApplierOrder,
                         ::testing::Values(OrderCase{"UpgradesFirst", true, 0},
                                           OrderCase{"UpgradesRightAfterStart", false, 0},
                                           OrderCase{"UpgradesSecondsLater", false, 120}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayerTest, ApplierFollowsAReplacedUpgradesService) {
    Prefs::SetInt(PlayerUpgrades::K_SPEED, 2);
    auto* first = GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    Floor();
    MakePlayer();
    auto* applier = GameObject::Create("SpeedApplier")->AddComponent<SpeedApplier>();
    applier->movementController = controller;
    StepPhysics(2);
    ASSERT_FLOAT_EQ(controller->moveSpeed, 4.5f * 1.1f);
    DestroyImmediate(&first->gameObject());
    Prefs::SetInt(PlayerUpgrades::K_SPEED, 6);
    auto* second = GameObject::Create("Upgrades2")->AddComponent<PlayerUpgrades>();
    StepPhysics(1);
    EXPECT_FLOAT_EQ(controller->moveSpeed, 4.5f * 1.3f);
    second->SetLevel(UpgradeType::Speed, 0);
    second->OnUpgradesChanged.Raise();
    EXPECT_FLOAT_EQ(controller->moveSpeed, 4.5f);
}

}  // namespace
