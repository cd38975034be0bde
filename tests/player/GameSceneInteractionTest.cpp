// The house as the player meets it: aiming with the real camera and pressing E in the composed
// game scene opens the kitchen drawer and takes the cellar key, unlocks the cellar door, takes the
// hammer and breaks the storage planks; the stuck bathroom door refuses; props tell about
// themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Hiding/PlayerHideController_Mobile.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "support/EngineFixture.h"
#include "support/HouseAim.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Drawer/DrawerSlideController.h"
#include "world/Flashlight/FlashlightBattery.h"
#include "world/Flashlight/FlashlightController.h"
#include "world/HideSpot/HideSpot.h"
#include "world/Keys/KeyInventory.h"
#include "world/Keys/ToolInventory.h"

using namespace engine;

namespace {

// Loads the real game scene for each test and plays it through the camera and the E key. AimFrom
// places the player and turns the view, PressE acts on whatever the hub then targets, and Line
// reads what the player is told. Time passes through Step, so door, drawer and closet movements
// need enough steps before their end state is checked.
class HouseInteraction : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The window options go in before the base SetUp, which starts the engine with them.
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // These scenes are about the house's things; its enemy would end them early.
        for (EnemyAI* enemy : FindObjectsOfType<EnemyAI>())
            enemy->gameObject().SetActive(false);
        body = FindObjectOfType<FPSCharacterController>();
        look = FindObjectOfType<PlayerLookMotor>();
        hub = RaycastInteractor::Instance.Get();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(look, nullptr);
        ASSERT_NE(hub, nullptr);
        // Runs a few fixed steps so the scene settles before a test moves the player.
        Step(5, Time::fixedDeltaTime());
    }
    void TearDown() override {
        // This flag is static and outlives the scene, so a test that left it set would carry open
        // settings into the next one.
        GameSettings::isSettingsOpen = false;
        EngineTest::TearDown();
    }
    // Stands at `feet` and turns the view onto `point`, then waits out the button's ignore window.
    void AimFrom(const Vec3& feet, const Vec3& point) {
        // The helper gets a stepping callback, so it can advance the game itself while it places
        // the player and turns the view.
        testsupport::AimFrom(*body, *look, feet, point, [this](int n) { Step(n, Time::fixedDeltaTime()); });
        Step(10, Time::fixedDeltaTime());
    }
    // Press and release each get a step of their own. Without the released step, a second PressE
    // would look like one long hold and not a new press.
    void PressE() {
        Input::InjectKey(KeyCode::E, true);
        Step(1, Time::fixedDeltaTime());
        Input::InjectKey(KeyCode::E, false);
        Step(1, Time::fixedDeltaTime());
    }
    std::string Line() const { return hub->infoText ? hub->infoText->text : std::string(); }
    // Finds a component by the name of its scene object, looking into the children too. Null means
    // that either the object or the component is absent, so tests assert on it first.
    template <class T>
    static T* On(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponentInChildren<T>() : nullptr;
    }

    FPSCharacterController* body = nullptr;
    PlayerLookMotor* look = nullptr;
    RaycastInteractor* hub = nullptr;
};

TEST_F(HouseInteraction, KitchenDrawerHoldsTheCellarKeyThatUnlocksTheCellarDoor) {
    auto* cellar = On<DoorController>("Hall_CellarStairs_Door");
    ASSERT_NE(cellar, nullptr);
    AimFrom({0, 0, 16.9f}, {0, 1.2f, 18.1f});
    EXPECT_TRUE(hub->ActionShown());
    EXPECT_EQ(Line(), "Bodrum kapısı.");
    PressE();
    EXPECT_FALSE(cellar->isOpen);
    EXPECT_EQ(Line(), "Kapı kilitli. Anahtar gerekli.");

    auto* drawer = On<DrawerSlideController>("Kitchen_02_Drawer");
    ASSERT_NE(drawer, nullptr);
    AimFrom({-5.7f, 0, 16.5f}, {-5.7f, 0.7f, 17.22f});
    EXPECT_TRUE(hub->ActionShown());
    EXPECT_EQ(Line(), "Çekmece.");
    PressE();
    // The drawer slides over time, so it gets 30 steps before its state and the key's place are
    // read.
    Step(30, Time::fixedDeltaTime());
    EXPECT_TRUE(drawer->isOpen);

    GameObject* key = GameObject::Find("CellarKey");
    ASSERT_NE(key, nullptr);
    // The key's position is read after the slide, so the aim goes to where the key is now.
    AimFrom({-5.7f, 0, 16.5f}, key->transform().position() + Vec3(0, 0.01f, 0));
    // The ray hits a child of the key, so the target's parent is what must match.
    EXPECT_EQ(hub->currentTarget.Get() ? hub->currentTarget->transform().parent() : nullptr,
              &key->transform());
    EXPECT_EQ(Line(), "Bodrum anahtarı.");
    PressE();
    EXPECT_TRUE(KeyInventory::Current()->HasKey("cellar_key"));
    EXPECT_EQ(GameObject::Find("CellarKey"), nullptr);

    AimFrom({0, 0, 16.9f}, {0, 1.2f, 18.1f});
    EXPECT_EQ(Line(), "Kapı kilitli. Anahtar gerekli.") << "the refusal stays as the door's prompt";
    // One press with the key in the inventory both unlocks and opens the door. The earlier press
    // from the same spot changed nothing.
    PressE();
    EXPECT_TRUE(cellar->isOpen);
    EXPECT_FALSE(cellar->isLocked);
    Step(10, Time::fixedDeltaTime());
    EXPECT_EQ(Line(), "Kapı açıldı.");
}

TEST_F(HouseInteraction, HammerFromTheLivingTableBreaksTheStoragePlanks) {
    auto* storage = On<DoorController>("Hall_Storage_Door");
    ASSERT_NE(storage, nullptr);
    AimFrom({0.9f, 0, 7.4f}, {2.05f, 0.6f, 7.4f});
    EXPECT_EQ(Line(), "Tahtalarla kapatılmış bir kapak.");
    PressE();
    EXPECT_EQ(Line(), "Kapı tahtalı. Çekiç gerekli!");
    // Shows that the planks held before the hammer was taken, so the opening further down can be
    // put down to the tool.
    EXPECT_FALSE(storage->isOpen);

    GameObject* hammer = GameObject::Find("Hammer");
    ASSERT_NE(hammer, nullptr);
    AimFrom({-5.7f, 0, 4.3f}, hammer->transform().position() + Vec3(0, 0.02f, 0));
    EXPECT_TRUE(hub->ActionShown());
    EXPECT_EQ(Line(), "Çekiç. Tahtaları kırabilir.");
    PressE();
    EXPECT_TRUE(ToolInventory::Current()->HasTool("Hammer"));

    AimFrom({0.9f, 0, 7.4f}, {2.05f, 0.6f, 7.4f});
    PressE();
    EXPECT_TRUE(storage->isOpen);
    // The reference reads as empty once the planks are gone, which tells a broken barrier from a
    // door that opened through it.
    EXPECT_FALSE(storage->woodPlankObject);
}

TEST_F(HouseInteraction, StuckBathroomDoorRefusesAndRepeatsWhy) {
    auto* bathroom = On<DoorController>("Hall_Bathroom_Door");
    ASSERT_NE(bathroom, nullptr);
    AimFrom({0.9f, 0, 10.6f}, {2.1f, 1.2f, 10.6f});
    EXPECT_EQ(Line(), "Banyo kapısı.");
    PressE();
    EXPECT_FALSE(bathroom->isOpen);
    // Waits a few steps so the reason is shown to stay on screen while the player keeps looking,
    // not just for the frame of the press.
    Step(5, Time::fixedDeltaTime());
    EXPECT_EQ(Line(), "Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!");
    EXPECT_TRUE(hub->targetVisible());
}

TEST_F(HouseInteraction, LivingRoomDoubleDoorsSwingOpenOnTheirAnimation) {
    auto* doors = On<DoubleDoorController_Anim>("Living_Dining_Door");
    ASSERT_NE(doors, nullptr);
    AimFrom({-5.2f, 0, 5.3f}, {-5.2f, 1.2f, 6.5f});
    EXPECT_TRUE(hub->ActionShown());
    PressE();
    EXPECT_TRUE(doors->isOpen);
    Step(60, Time::fixedDeltaTime());
    const Transform* left = GameObject::Find("Living_Dining_Door/LeftHinge")
                                ? &GameObject::Find("Living_Dining_Door/LeftHinge")->transform()
                                : nullptr;
    ASSERT_NE(left, nullptr);
    // Turns the hinge's forward vector into a signed yaw. At 95 degrees it is about (0.996, 0,
    // -0.087), and atan2(x, z) gives 95 back, whereas an arcsine of x would fold it to 85.
    const Vec3 f = left->localRotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(std::atan2(f.x, f.z) * math::kRad2Deg, 95.0f, 2.0f);
}

TEST_F(HouseInteraction, StudyPapersTellAboutThemselvesWithoutAButton) {
    AimFrom({6.6f, 0, 16.5f}, {6.6f, 0.757f, 17.3f});
    // Text without a button: the papers can be targeted and described, but E has nothing to do
    // there.
    EXPECT_FALSE(hub->ActionShown());
    EXPECT_EQ(Line(), "Dağınık faturalar ve yarım kalmış mektuplar. Biri aceleyle gitmiş.");
    EXPECT_TRUE(hub->targetVisible());
}

TEST_F(HouseInteraction, EveryClosetTakesThePlayerInAndOut) {
    auto* hide = FindObjectOfType<PlayerHideController_Mobile>();
    ASSERT_NE(hide, nullptr);
    const char* closets[] = {"Closet_Hall",          "Closet_Living",   "Closet_Bathroom",
                             "Closet_UpperCorridor", "Closet_Workshop", "Closet_GearRoom"};
    for (const char* name : closets) {
        SCOPED_TRACE(name);
        GameObject* closet = GameObject::Find(name);
        ASSERT_NE(closet, nullptr);
        const HideSpot* spot = closet->GetComponent<HideSpot>();
        const Vec3 entry = spot->entryPoint->position();
        // Stands beyond the entry point, on the line out from the closet. With the entry 1 m from
        // the closet's origin, the player stands 1.3 m away and looks 1.4 m above the inside
        // point.
        AimFrom(entry + (entry - closet->transform().position()) * 0.3f,
                spot->insidePoint->position() + Vec3(0, 1.4f, 0));
        // Asserted, not expected: if the hub aimed at something else, the press would not test
        // this closet.
        ASSERT_EQ(hub->currentHideSpot.Get(), spot);
        PressE();
        // Allows for the whole move into the closet, since the position below must match the
        // inside point to within 5 cm.
        Step(120, Time::fixedDeltaTime());
        EXPECT_TRUE(hide->IsHidden());
        EXPECT_LT(math::Distance(body->transform().position(), spot->insidePoint->position()), 0.05f);
        EXPECT_FALSE(body->enabled()) << "no walking while hidden";
        EXPECT_FALSE(look->enabled()) << "no looking about while hidden";
        // The same key leads out again while hidden, with no new aim needed.
        PressE();
        Step(120, Time::fixedDeltaTime());
        EXPECT_FALSE(hide->IsHidden());
        EXPECT_TRUE(body->enabled());
        EXPECT_FALSE(spot->IsOccupied());
        EXPECT_TRUE(look->enabled());
        // The motor keeps a yaw of its own, and a stale one would snap the view back on leaving.
        // The remainder compares angles across the wrap: 359.95 against 0 counts as -0.05, not as
        // almost a full turn.
        EXPECT_NEAR(std::remainder(look->yaw - body->transform().eulerAngles().y, 360.0f), 0.0f, 0.1f)
            << "the look motor took over the view the closet turned";
    }
}

TEST_F(HouseInteraction, BatteriesWaitForTheFlashlightThenRechargeIt) {
    GameObject* hallBattery = GameObject::Find("Battery_Hall");
    ASSERT_NE(hallBattery, nullptr);
    AimFrom({0.6f, 0, 5.6f}, hallBattery->transform().position());
    ASSERT_TRUE(hub->ActionShown());
    PressE();
    Step(2, Time::fixedDeltaTime());
    // The press must not use the battery up while there is nothing to charge. The same object is
    // taken further down.
    ASSERT_NE(GameObject::Find("Battery_Hall"), nullptr) << "no flashlight yet: the battery stays";

    GameObject* pickup = GameObject::Find("FlashlightPickup");
    ASSERT_NE(pickup, nullptr);
    AimFrom({1.6f, -2.7f, 25.6f}, pickup->transform().position());
    PressE();
    auto* light = FindObjectOfType<FlashlightController>();
    auto* battery = FindObjectOfType<FlashlightBattery>();
    ASSERT_TRUE(light && battery);
    EXPECT_FALSE(light->IsOn());
    light->ToggleFlashlight();
    Step(500, Time::fixedDeltaTime());
    // 500 steps with the light on cost 10 points, or 0.02 a step.
    EXPECT_NEAR(battery->CurrentBattery(), 90, 0.2f);
    EXPECT_EQ(battery->batteryText->text, "Pil: 90%");
    // Switched off so the charge holds still. At 0.02 a step, the 40 steps spent on the drawer
    // alone would cost 0.8 and break the 0.2 tolerance at the end.
    light->ToggleFlashlight();

    AimFrom({0.6f, 0, 5.6f}, hallBattery->transform().position());
    PressE();
    Step(2, Time::fixedDeltaTime());
    EXPECT_EQ(GameObject::Find("Battery_Hall"), nullptr);
    EXPECT_FLOAT_EQ(battery->CurrentBattery(), 100) << "clamped at full";

    // Set low by hand so that the next battery's full amount fits under the cap: 30 + 25 = 55.
    // From 100 the gain could not be seen.
    battery->currentBattery = 30;
    auto* drawer = GameObject::Find("Study_01_Drawer")->GetComponentInChildren<DrawerSlideController>();
    AimFrom({6.1f, 0, 16.2f}, drawer->transform().position() + Vec3(0, 0, 0.02f));
    PressE();
    Step(40, Time::fixedDeltaTime());
    ASSERT_TRUE(drawer->isOpen);
    GameObject* studyBattery = GameObject::Find("Battery_Study");
    ASSERT_NE(studyBattery, nullptr);
    // Aimed once the drawer has opened, using the battery's position at that moment.
    AimFrom({6.1f, 0, 16.2f}, studyBattery->transform().position());
    PressE();
    Step(2, Time::fixedDeltaTime());
    EXPECT_EQ(GameObject::Find("Battery_Study"), nullptr);
    EXPECT_NEAR(battery->CurrentBattery(), 55, 0.2f);
}

}  // namespace
