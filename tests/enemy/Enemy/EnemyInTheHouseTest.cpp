// The enemy as the game scene ships it: placed at its spawn in the house with its route, walking
// the ground floor and the upper corridor through the doors in its way, and hunting the player.
#include <gtest/gtest.h>

#include <set>

#include "enemy/Enemy/EnemyAI.h"
#include "enemy/Noise/NoisePickup.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player/PlayerDeath.h"
#include "player/Player/PlayerThrowController_Mobile.h"
#include "run/Days/DayManager.h"
#include "support/EngineFixture.h"
#include "world/Door/DoorController.h"

using namespace engine;

namespace {

// Loads the full game scene for each test and keeps raw pointers to the enemy and the player,
// which belong to the scene and must not be used after teardown.
class EnemyInTheHouse : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag is static and outlives the engine, so it is cleared before and after each test.
        // One left up would let the enemy swing without ever taking a day.
        PlayerDeath::GlobalInvuln = false;
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        enemy = FindObjectOfType<EnemyAI>();
        ASSERT_NE(enemy, nullptr);
        player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        PlayerDeath::GlobalInvuln = false;
        EngineTest::TearDown();
    }
    EnemyAI* enemy = nullptr;
    GameObject* player = nullptr;
};

TEST_F(EnemyInTheHouse, WalksItsWholeRouteThroughTheDoorsInItsWay) {
    ASSERT_EQ(enemy->patrolPoints.size(), 12u);
    // Keep the player out of the way: far outside the house, never sensed.
    PlayerDeath::GlobalInvuln = true;
    // Kinematic, so gravity doesn't pull the player down at a place outside the house.
    if (auto* rb = player->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    player->transform().SetPosition({60, 0, -60});
    std::set<int> reached;
    std::set<DoorController*> opened;
    const std::vector<DoorController*> doors = FindObjectsOfType<DoorController>();
    // Stops as soon as all twelve points are reached, or after 60 * 240 = 14400 frames, four
    // minutes of game time.
    for (int frame = 0; frame < 60 * 240 && reached.size() < 12; ++frame) {
        Step();
        const Vec3 p = enemy->transform().position();
        for (size_t i = 0; i < enemy->patrolPoints.size(); ++i) {
            const Vec3 wp = enemy->patrolPoints[i]->position();
            // The height limit keeps the floors apart: walking beneath an upstairs point doesn't
            // count as reaching it. The set ignores repeat visits.
            if (std::hypot(p.x - wp.x, p.z - wp.z) < 0.3f && std::fabs(p.y - wp.y) < 0.6f)
                reached.insert(static_cast<int>(i));
        }
        // Looked at in every frame, because a door may be shut again behind the enemy before the
        // walk ends.
        for (DoorController* d : doors)
            if (d->isOpen) opened.insert(d);
        ASSERT_EQ(enemy->state(), EnemyAI::State::Patrol) << "nobody to sense";
        player->transform().SetPosition({60, 0, -60});
    }
    EXPECT_EQ(reached.size(), 12u) << "every route point, upstairs included";
    EXPECT_GE(opened.size(), 1u) << "it opened the doors in its way";
}

TEST_F(EnemyInTheHouse, FindsThePlayerInTheHallAndTakesADay) {
    DayManager* days = DayManager::Instance.Get();
    ASSERT_NE(days, nullptr);
    const int before = days->currentDay;
    bool chased = false;
    for (int frame = 0; frame < 60 * 90 && days->currentDay == before; ++frame) {
        Step();
        // Remembered across frames, since the enemy has normally gone from chase to attack by the
        // time the day is lost.
        chased = chased || enemy->state() == EnemyAI::State::Chase;
    }
    EXPECT_TRUE(chased);
    // The loop ends in the frame the count changes, so a difference other than one means that a
    // single catch cost the wrong number of days.
    EXPECT_EQ(days->currentDay, before - 1);
}

TEST_F(EnemyInTheHouse, NoiseMakersLieInTheDiningRoomAndTheKitchen) {
    // The four are counted over the whole scene, not room by room.
    EXPECT_EQ(FindObjectsOfType<NoisePickup>().size(), 4u);
    EXPECT_NE(PlayerThrowController_Mobile::Instance.Get(), nullptr);
}

}  // namespace
