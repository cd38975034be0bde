// The enemy's door opener on a baked two-room level: a plain closed door in the way is opened and
// closed again once the enemy has moved on; locked, keypad and stuck doors, doors left open by the
// player and doors beside the enemy are left as they are.
#include "enemy/Enemy/EnemyAIAutoDoor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "support/CaseName.h"
#include "tests/enemy/EnemyRig.h"
#include "world/Door/DoorController.h"

namespace enemytest {
namespace {

using engine::Vec3;

struct DoorCase {
    std::string name;
    DoorType type;
    bool locked;
    bool startOpen;
    bool opensForTheEnemy;  // opened on the way and shut again afterwards
};

class EnemyDoors : public EnemyRig, public ::testing::WithParamInterface<DoorCase> {
protected:
    // Two rooms either side of a wall at x 5..5.2 with a 1 m doorway over z 2..3, and a door in it.
    DoorController* BuildDoor(DoorType type, bool locked, bool open) {
        Use(navtest::Doorway());
        FloorSlab(0, 0, 10.2f, 5);
        GameObject* go = GameObject::Create("Door");
        go->transform().SetPosition({5.1f, 0, 2.5f});
        go->transform().SetEulerAngles({0, 90, 0});
        GameObject* hinge = GameObject::Create("Hinge", &go->transform());
        hinge->transform().SetLocalPosition({-0.5f, 0, 0});
        GameObject* leaf = GameObject::Create("Leaf", &hinge->transform());
        leaf->SetLayer(engine::LayerMask::NameToLayer("Door"));
        leaf->transform().SetLocalPosition({0.5f, 1.05f, 0});
        leaf->AddComponent<engine::BoxCollider>()->SetSize({0.98f, 2.08f, 0.05f});
        auto* door = go->AddComponent<DoorController>();
        door->doorType = type;
        door->isLocked = locked;
        door->isOpen = open;
        door->doorHinge = &hinge->transform();
        door->openRotation = {0, -95, 0};
        return door;
    }
};

TEST_P(EnemyDoors, OpensOnlyAPlainClosedDoorAndClosesOnlyWhatItOpened) {
    const DoorCase& c = GetParam();
    DoorController* door = BuildDoor(c.type, c.locked, c.startOpen);
    MakePlayer({-40, 0, -40});
    MakeEnemy({1, 0, 2.5f}, 90);
    auto* opener = enemy->gameObject().AddComponent<EnemyAIAutoDoor>();
    opener->doorMask = 1u << engine::LayerMask::NameToLayer("Door");
    enemy->patrolPoints = {Waypoint({9, 0, 2.5f}), Waypoint({9, 0, 4.5f})};

    float openedAt = -1, closedAt = -1;
    bool everOpen = door->isOpen, everUnlocked = !door->isLocked;
    for (int i = 1; i <= 60 * 12; ++i) {
        const bool wasOpen = door->isOpen;
        Step();
        everUnlocked = everUnlocked || !door->isLocked;
        if (!wasOpen && door->isOpen && openedAt < 0) openedAt = static_cast<float>(i) / 60;
        if (wasOpen && !door->isOpen && closedAt < 0) closedAt = static_cast<float>(i) / 60;
        everOpen = everOpen || door->isOpen;
    }
    if (c.opensForTheEnemy) {
        ASSERT_GT(openedAt, 0);
        ASSERT_GT(closedAt, 0);
        EXPECT_GE(closedAt - openedAt, opener->autoCloseDelay - 0.02f);
        EXPECT_FALSE(door->isOpen);
        EXPECT_GT(enemy->transform().position().x, 5.5f) << "the enemy went through";
    } else if (c.startOpen) {
        EXPECT_TRUE(door->isOpen) << "a door the player left open stays open";
        EXPECT_LT(closedAt, 0);
    } else {
        EXPECT_FALSE(everOpen);
        EXPECT_EQ(door->isLocked, c.locked);
        EXPECT_EQ(everUnlocked, !c.locked) << "never unlocked, not even for a moment";
    }
    EXPECT_EQ(opener->BusyCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyDoors,
    ::testing::Values(DoorCase{"ClosedNormal", DoorType::Normal, false, false, true},
                      DoorCase{"UnlockedKeyDoor", DoorType::Locked, false, false, true},
                      DoorCase{"LockedKeyDoor", DoorType::Locked, true, false, false},
                      DoorCase{"LockedKeypadDoor", DoorType::CodeLocked, true, false, false},
                      DoorCase{"StuckDoor", DoorType::Stuck, false, false, false},
                      DoorCase{"LeftOpenByThePlayer", DoorType::Normal, false, true, false}),
    testsupport::CaseName());

TEST_F(EnemyDoors, ADoorBesideOrBehindAStandingEnemyIsLeftShut) {
    DoorController* door = BuildDoor(DoorType::Normal, false, false);
    MakePlayer({-40, 0, -40});
    // Standing still next to the door, facing along the wall: never opened, never flapped.
    MakeEnemy({4.3f, 0, 2.5f}, 0);
    auto* opener = enemy->gameObject().AddComponent<EnemyAIAutoDoor>();
    opener->doorMask = 1u << engine::LayerMask::NameToLayer("Door");
    Run(6);
    EXPECT_FALSE(door->isOpen);
    // Walking away from it along the wall: still shut.
    enemy->patrolPoints = {Waypoint({4.3f, 0, 0.5f})};
    enemy->GoNextPatrol();
    Run(4);
    EXPECT_FALSE(door->isOpen);
}

}  // namespace
}  // namespace enemytest
