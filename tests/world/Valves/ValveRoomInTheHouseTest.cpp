// The valve room as the game scene ships it, played with the real body, look and hub: the handle
// carried from the workshop and fitted to the bare valve, each valve turned with the valve buttons
// to its count, the water drained, the floodgate raised, and the walk on into the generator room.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "support/EngineFixture.h"
#include "support/HouseAim.h"
#include "world/Tools/BreakableBarricade.h"
#include "world/Valves/ValveController.h"
#include "world/Valves/ValvePuzzleManager.h"

using namespace engine;

namespace {

class ValveRoomInTheHouse : public testsupport::EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        for (EnemyAI* enemy : FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        body = FindObjectOfType<FPSCharacterController>();
        look = FindObjectOfType<PlayerLookMotor>();
        ASSERT_TRUE(body && look);
        rb = body->GetComponent<Rigidbody>();
        hub = RaycastInteractor::Instance.Get();
        ASSERT_NE(hub, nullptr);
        Step(5);
    }
    void TearDown() override {
        Input::InjectKey(KeyCode::W, false);
        EngineTest::TearDown();
    }
    void AimFrom(const Vec3& feet, const Vec3& point) {
        testsupport::AimFrom(*body, *look, feet, point, [this](int n) { Step(n); });
        Step(10);
    }
    static Vec3 CentreOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        const Collider* c = go ? go->GetComponentInChildren<Collider>() : nullptr;
        return c ? c->bounds().center : Vec3(0);
    }
    // Holds W while turning towards `target`, at the physics step, until within 0.25 m of it.
    bool WalkTo(const Vec3& target, float seconds) {
        Input::InjectKey(KeyCode::W, true);
        bool arrived = false;
        for (int i = 0; i < static_cast<int>(seconds / Time::fixedDeltaTime()) && !arrived; ++i) {
            Vec3 to = target - rb->position();
            to.y = 0;
            arrived = math::Magnitude(to) < 0.25f;
            if (arrived) break;
            const float yaw = std::atan2(to.x, to.z) * math::kRad2Deg;
            look->AddDeltaDegrees(std::remainder(yaw - look->yaw, 360.0f), 0.0f);
            Step(1, Time::fixedDeltaTime());
        }
        Input::InjectKey(KeyCode::W, false);
        Step(10, Time::fixedDeltaTime());
        return arrived;
    }

    FPSCharacterController* body = nullptr;
    PlayerLookMotor* look = nullptr;
    Rigidbody* rb = nullptr;
    RaycastInteractor* hub = nullptr;
};

TEST_F(ValveRoomInTheHouse, TheHandleFittedAndTheValvesTurnedDrainTheWaterAndOpenTheWayOn) {
    auto* puzzle = FindObjectOfType<ValvePuzzleManager>();
    ASSERT_NE(puzzle, nullptr);
    ASSERT_EQ(puzzle->valves.size(), 3u);
    ValveController* bare = puzzle->valves[1].Get();
    ASSERT_FALSE(bare->isInstalled) << "the middle valve waits for its handle";
    PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get();
    ASSERT_NE(carrier, nullptr);

    // The handle lies in the workshop by the valve room's door.
    AimFrom({-6.0f, -2.7f, 29.2f}, CentreOf("ValveHandle_Workshop"));
    ASSERT_TRUE(hub->ActionShown());
    hub->OnUIInteract();
    ASSERT_TRUE(carrier->HasValve());

    // Down into the valve room; the bare valve takes it.
    const float z[] = {32.6f, 33.6f, 34.6f};
    AimFrom({-8.6f, -3.06f, z[1]}, CentreOf("Valve_02"));
    EXPECT_NEAR(rb->position().y, -3.06f, 0.05f) << "on the sunken floor";
    ASSERT_TRUE(hub->ActionShown());
    hub->OnUIInteract();
    EXPECT_TRUE(bare->isInstalled);
    EXPECT_FALSE(carrier->HasValve());

    GameObject* leaf = GameObject::Find("ValveRoomWater/Gate/Leaf");
    ASSERT_NE(leaf, nullptr);
    const float gateShut = leaf->transform().position().y;
    // Right three times on the first, left twice on the second, left once on the third.
    struct Turns {
        const char* valve;
        int right, left;
    };
    const Turns turns[] = {{"Valve_01", 3, 0}, {"Valve_02", 0, 2}, {"Valve_03", 0, 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(turns[i].valve);
        AimFrom({-8.6f, -3.06f, z[i]}, CentreOf(turns[i].valve));
        ASSERT_EQ(hub->currentValve.Get(), puzzle->valves[i].Get());
        ASSERT_TRUE(hub->valveRightButton->activeSelf()) << "the turn buttons show";
        EXPECT_FALSE(hub->ActionShown());
        for (int r = 0; r < turns[i].right; ++r) {
            hub->OnPressValveRight();
            Step(185);
        }
        for (int l = 0; l < turns[i].left; ++l) {
            hub->OnPressValveLeft();
            Step(185);
        }
    }
    ASSERT_TRUE(puzzle->IsSolved);
    Step(300);
    EXPECT_GT(leaf->transform().position().y, gateShut + 2.0f) << "the floodgate is up";
    EXPECT_LT(GameObject::Find("ValveRoomWater/Water")->transform().position().y, -3.06f) << "drained";
    for (const Ref<ValveController>& v : puzzle->valves)
        EXPECT_FALSE(v->enabled());

    // Up the step and through the doorway into the generator room.
    ASSERT_TRUE(WalkTo({-6.7f, -2.7f, 35.0f}, 6.0f)) << "at " << rb->position().z;
    ASSERT_TRUE(WalkTo({-6.7f, -2.7f, 38.0f}, 6.0f))
        << "stuck at " << rb->position().y << ", " << rb->position().z;
    EXPECT_NEAR(rb->position().y, -2.7f, 0.05f);
}

TEST_F(ValveRoomInTheHouse, TheWalkFromTheWorkshopDownIntoTheValveRoomNeedsNoJump) {
    rb->SetPosition({-6.7f, -2.65f, 29.5f});
    Step(10, Time::fixedDeltaTime());
    // The planks across the doorway bar the way until the axe has broken them.
    auto* barricade = FindObjectOfType<BreakableBarricade>();
    ASSERT_NE(barricade, nullptr);
    EXPECT_FALSE(WalkTo({-6.7f, -3.06f, 33.0f}, 3.0f)) << "walked through the planks";
    for (int hit = 0; hit < 3; ++hit)
        EXPECT_TRUE(barricade->ApplyToolHit(ToolType::Axe, 1, barricade->GetHitPoint({})));
    ASSERT_TRUE(barricade->IsBroken());
    Step(60, Time::fixedDeltaTime());
    rb->SetPosition({-6.7f, -2.65f, 29.5f});
    Step(10, Time::fixedDeltaTime());
    ASSERT_TRUE(WalkTo({-6.7f, -3.06f, 33.0f}, 6.0f))
        << "stuck at " << rb->position().y << ", " << rb->position().z;
    EXPECT_NEAR(rb->position().y, -3.06f, 0.05f);
    ASSERT_TRUE(WalkTo({-6.7f, -2.7f, 29.5f}, 6.0f)) << "and back up: " << rb->position().z;
}

}  // namespace
