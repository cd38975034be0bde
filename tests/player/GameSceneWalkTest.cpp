// The game scene as it ships: the house with the player, its HUD and the services, walked with the
// real body and keyboard input over real physics: up the hall's stairs, down into the cellar, and
// through the crawl gap into the storage room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "foundation/Audio/AmbienceDirector.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/FootstepAudioFPS.h"
#include "support/EngineFixture.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"

using namespace engine;

namespace {

class GameSceneWalk : public testsupport::EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // These walks are about the house and the body; its enemy would end them early.
        for (EnemyAI* enemy : FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        body = FindObjectOfType<FPSCharacterController>();
        ASSERT_NE(body, nullptr);
        rb = body->GetComponent<Rigidbody>();
        look = FindObjectOfType<PlayerLookMotor>();
        ASSERT_NE(look, nullptr);
        StepPhysics(5);
    }
    void TearDown() override {
        Input::InjectKey(KeyCode::W, false);
        GameSettings::isSettingsOpen = false;
        EngineTest::TearDown();
    }
    void StepPhysics(int frames = 1) { Step(frames, Time::fixedDeltaTime()); }
    Vec3 Feet() const { return rb->position(); }

    // Holds W while turning the view towards `target` (x, z) every step, until the body is within
    // 0.25 m of it or `seconds` of game time pass. True when it got there.
    bool WalkTo(const Vec3& target, float seconds) {
        Input::InjectKey(KeyCode::W, true);
        const int steps = static_cast<int>(seconds / Time::fixedDeltaTime());
        bool arrived = false;
        for (int i = 0; i < steps && !arrived; ++i) {
            Vec3 to = target - Feet();
            to.y = 0;
            arrived = math::Magnitude(to) < 0.25f;
            if (arrived) break;
            const float yaw = std::atan2(to.x, to.z) * math::kRad2Deg;
            const float turn = std::remainder(yaw - look->yaw, 360.0f);
            look->AddDeltaDegrees(turn, 0.0f);
            StepPhysics();
        }
        Input::InjectKey(KeyCode::W, false);
        StepPhysics(10);
        return arrived;
    }
    // Opens a door of the house the way its key or the hammer would, and lets it swing open.
    void OpenDoor(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        if (auto* door = go->GetComponent<DoorController>()) {
            door->isLocked = false;
            if (GameObject* plank = door->woodPlankObject.Get()) Destroy(plank);
            door->isOpen = true;
        } else if (auto* twin = go->GetComponent<DoubleDoorController>()) {
            twin->isOpen = true;
        }
        StepPhysics(100);
    }
    void Face(float yawDegrees) {
        look->AddDeltaDegrees(std::remainder(yawDegrees - look->yaw, 360.0f), 0.0f);
        StepPhysics(5);
    }

    FPSCharacterController* body = nullptr;
    Rigidbody* rb = nullptr;
    PlayerLookMotor* look = nullptr;
};

TEST_F(GameSceneWalk, PlayerStartsAtTheHallsSpawnOnItsWoodenFloor) {
    const Vec3 spawn = GameObject::Find("Markers/PlayerSpawn")->transform().position();
    EXPECT_NEAR(math::Distance(Feet(), spawn), 0.0f, 0.05f);
    EXPECT_TRUE(body->isGrounded);
    EXPECT_EQ(body->GetComponent<FootstepAudioFPS>()->ResolveSurfaceKey(), "step_wood");
    EXPECT_TRUE(AmbienceDirector::Instance);
    EXPECT_EQ(FindObjectsOfType<Camera>().size(), 1u) << "the level's own camera was left out";
}

TEST_F(GameSceneWalk, EveryFloorSoundsLikeWhatItIsMadeOf) {
    struct Floor {
        const char* room;
        Vec3 at;
        const char* key;
    };
    const Floor floors[] = {
        {"hall", {0.5f, 0, 4}, "step_wood"},
        {"living room", {-4, 0, 5}, "step_carpet"},
        {"kitchen", {-4, 0, 14}, "step_tile"},
        {"garage", {4, 0, 2}, "step_concrete"},
        {"bedroom", {4, 3.06f, 12}, "step_carpet"},
        {"landing", {-2, -2.7f, 27}, "step_concrete"},
        {"main stairs", {-1.4f, 0.9f, 7.6f}, "step_wood"},
    };
    auto* footsteps = body->GetComponent<FootstepAudioFPS>();
    for (const Floor& f : floors) {
        SCOPED_TRACE(f.room);
        rb->SetPosition(f.at + Vec3(0, 0.05f, 0));
        StepPhysics(10);
        EXPECT_TRUE(body->isGrounded);
        EXPECT_EQ(footsteps->ResolveSurfaceKey(), f.key);
    }
}

TEST_F(GameSceneWalk, WalksFromTheSpawnUpToTheUpperCorridorAndDownIntoTheCellar) {
    // Along the hall to the foot of the stairs, then up them (16 steps and the upper floor).
    ASSERT_TRUE(WalkTo({-1.4f, 0, 5.4f}, 4.0f)) << "at " << Feet().x << ", " << Feet().z;
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    ASSERT_TRUE(WalkTo({-1.4f, 0, 11.6f}, 6.0f)) << "stuck on the stairs at " << Feet().y << ", " << Feet().z;
    EXPECT_NEAR(Feet().y, 3.06f, 0.05f) << "on the upper corridor's floor";
    ASSERT_TRUE(WalkTo({0.6f, 0, 16.5f}, 4.0f));
    EXPECT_NEAR(Feet().y, 3.06f, 0.05f);
    EXPECT_TRUE(body->isGrounded);

    // Back down, along the hall, through the cellar door and down to the basement landing.
    ASSERT_TRUE(WalkTo({-1.4f, 0, 11.0f}, 4.0f));
    ASSERT_TRUE(WalkTo({-1.4f, 0, 5.4f}, 6.0f)) << "stuck coming down at " << Feet().y << ", " << Feet().z;
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    ASSERT_TRUE(WalkTo({0.6f, 0, 5.4f}, 2.0f)) << "clear of the stairs";
    ASSERT_TRUE(WalkTo({0, 0, 17.0f}, 5.0f));
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    OpenDoor("Hall_CellarStairs_Door");
    OpenDoor("CellarStairs_Landing_Door");
    ASSERT_TRUE(WalkTo({0, 0, 19.0f}, 2.0f)) << "through the cellar door";
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f) << "on the top landing";
    ASSERT_TRUE(WalkTo({0, 0, 26.8f}, 6.0f))
        << "stuck on the cellar stairs at " << Feet().y << ", " << Feet().z;
    EXPECT_NEAR(Feet().y, -2.7f, 0.05f) << "on the basement landing";
    EXPECT_TRUE(body->isGrounded);
    EXPECT_TRUE(AmbienceDirector::Instance->zoneSrc()) << "the basement has its own cold loop";
}

TEST_F(GameSceneWalk, OnlyACrouchedPlayerGetsThroughTheCrawlGapIntoTheStorage) {
    OpenDoor("Hall_Storage_Door");
    rb->SetPosition({0.6f, 0, 7.4f});
    Face(90.0f);
    Input::InjectKey(KeyCode::W, true);
    StepPhysics(60);
    Input::InjectKey(KeyCode::W, false);
    EXPECT_LT(Feet().x, 2.0f) << "too tall for the 1.2 m gap";
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);

    body->ToggleCrouch();
    StepPhysics(5);
    ASSERT_TRUE(WalkTo({7.0f, 0, 7.4f}, 6.0f)) << "stuck crawling at " << Feet().x;
    EXPECT_TRUE(body->isCrouching);
}

}  // namespace
