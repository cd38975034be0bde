// The enemy drawn by the real GL ES renderer under SDL's offscreen video driver: standing in the
// hall's doorway to the living room, and stunned in the beam of the player's flashlight. The PNGs are kept in
// the build tree for a look.
#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/Player/PlayerDeath.h"
#include "support/WindowShots.h"
#include "tests/enemy/EnemyRig.h"
#include "world/Door/DoorController.h"
#include "world/Flashlight/FlashlightController.h"

using namespace engine;

namespace {

class EnemyScreenshot : public testsupport::HouseShotTest {
protected:
    void SetUp() override {
        HouseShotTest::SetUp();
        if (HasFatalFailure()) return;
        enemy = FindObjectOfType<EnemyAI>();
        ASSERT_TRUE(enemy);
        PlayerDeath::GlobalInvuln = true;  // the pictures need a live player
        Step(5);
    }
    void Aim(const Vec3& feet, const Vec3& point) { HouseShotTest::Aim(feet, point, 0); }
    // Puts the enemy at `at` facing `yaw` degrees, standing.
    void PlaceEnemy(const Vec3& at, float yaw) {
        auto* agent = enemy->GetComponent<NavMeshAgent>();
        agent->Warp(at);
        agent->ResetPath();
        enemy->transform().SetEulerAngles({0, yaw, 0});
    }

    EnemyAI* enemy = nullptr;
};

TEST_F(EnemyScreenshot, TheEnemyInTheHallDoorway) {
    auto* door = GameObject::Find("Hall_Living_Door")->GetComponent<DoorController>();
    door->TryInteractWithDoor();
    enemy->viewDistance = 0;  // only for the picture: it stands where it is put
    enemy->hearingRadius = 0;
    enemy->patrolPoints.clear();
    PlaceEnemy({-2.3f, 0, 3.2f}, 90);
    Aim({0.9f, 0, 5.4f}, {-2.1f, 1.2f, 3.2f});
    Step(60);
    EXPECT_TRUE(door->isOpen);
    EXPECT_GT(Capture("enemy_in_doorway.png"), 0.01f);
}

TEST_F(EnemyScreenshot, TheEnemyStunnedInTheBeam) {
    enemy->viewDistance = 0;
    enemy->hearingRadius = 0;
    enemy->patrolPoints.clear();
    enemy->enableFlashlightStun = true;
    PlaceEnemy({0, 0, 8.5f}, 180);
    Aim({0, 0, 3.0f}, {0, 1.4f, 8.5f});
    // The house's own flashlight, switched on as its button does.
    auto* torch = FindObjectOfType<FlashlightController>(true);
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(enemy->flashlight.Get(), torch) << "the enemy found the flashlight by itself";
    ASSERT_TRUE(enemy->playerCamera);
    torch->gameObject().SetActive(true);
    if (!torch->IsOn()) torch->ToggleFlashlight();
    ASSERT_TRUE(torch->IsOn());
    const int frames = 60 * 3;
    int i = 0;
    for (; i < frames && enemy->state() != EnemyAI::State::Stunned; ++i)
        Step();
    ASSERT_EQ(enemy->state(), EnemyAI::State::Stunned);
    Step(40);  // into the stunned pose
    EXPECT_GT(Capture("enemy_stunned.png"), 0.01f);
}

}  // namespace
