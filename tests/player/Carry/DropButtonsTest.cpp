// The two HUD drop buttons over the real hand: when each shows (its filter, the blocker marker,
// the hub's offer), where a press puts the item, and that a button whose shown root is its own
// object still comes back after hiding.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "player/Carry/CarrierDropButton.h"
#include "player/Carry/DropUIBlocker.h"
#include "player/Carry/GearDropButton.h"
#include "support/CarrierRig.h"

using namespace engine;
using testsupport::TestCarriedItem;

namespace {

// Each test builds a button under the HUD, changes what the rig's carrier holds, and steps a frame
// before reading the button, because its visibility is worked out in its own update and not by the
// pickup itself.
class DropButtons : public testsupport::CarrierTest {
protected:
    // A HUD button; with `separateRoot` its shown part is a child visual, else its own object.
    template <class T>
    T* MakeButton(const char* name, bool separateRoot) {
        GameObject* go = GameObject::Create(name, &hud());
        RectTransform::Of(*go)->sizeDelta = {100, 100};
        // The object stays inactive until its components and root are wired, so the button first
        // becomes active with buttonRoot already set. Switching it on earlier would let it start
        // up against the wrong root.
        go->SetActive(false);
        go->AddComponent<Button>();
        T* b = go->AddComponent<T>();
        if (separateRoot) {
            GameObject* visual = GameObject::Create("Visual", &go->transform());
            RectTransform::Of(*visual);
            b->buttonRoot = visual;
        }
        go->SetActive(true);
        return b;
    }
    // Prefers the panel's parent, which makes a new button a sibling of the panel: if the panel is
    // switched off, the button does not go with it. A panel without a parent serves as the HUD
    // itself.
    Transform& hud() {
        return panel->transform().parent() ? *panel->transform().parent() : panel->transform();
    }
};

TEST_F(DropButtons, TheCarryButtonFollowsItsFilter) {
    struct Row {
        CarrierDropButton::HeldFilter filter;
        bool forGear, forFuel;
    };
    using F = CarrierDropButton::HeldFilter;
    // KidOnly is the row that stays hidden for both items, and Anything still has to hide over an
    // empty hand.
    for (const Row& row : {Row{F::FuelOnly, false, true}, Row{F::GearOnly, true, false},
                           Row{F::Anything, true, true}, Row{F::KidOnly, false, false}}) {
        SCOPED_TRACE(static_cast<int>(row.filter));
        auto* drop = MakeButton<CarrierDropButton>("CarryDrop", true);
        drop->showWhen = row.filter;
        Step();
        EXPECT_FALSE(drop->Shown()) << "empty hand";
        TestCarriedItem* gear = Gear(3);
        ASSERT_TRUE(carrier->TryPickup(gear));
        Step();
        EXPECT_EQ(drop->Shown(), row.forGear);
        // The hand holds one item, so the gear must go down first or TryPickupFuel would be
        // refused.
        carrier->DropAllImmediate();
        FuelCanPickup* can = Can(3);
        ASSERT_TRUE(carrier->TryPickupFuel(can));
        Step();
        EXPECT_EQ(drop->Shown(), row.forFuel);
        EXPECT_EQ(drop->button->interactable, row.forFuel);
        carrier->DropAllImmediate();
        Destroy(&gear->gameObject());
        Destroy(&can->gameObject());
        Destroy(&drop->gameObject());
        // Lets the destroyed objects go before the next row builds another button of the same
        // name.
        Step();
    }
}

TEST_F(DropButtons, TheCarryButtonStepsAsideAtABlockerWithTheCanInHand) {
    auto* drop = MakeButton<CarrierDropButton>("CarryDrop", true);
    GameObject* socket = Box("Socket", 1.8f, {0.2f, 0.2f, 0.2f});
    socket->GetComponent<BoxCollider>()->SetIsTrigger(true);
    socket->AddComponent<DropUIBlocker>();
    ASSERT_TRUE(carrier->TryPickupFuel(Can(6)));
    Step();
    EXPECT_FALSE(drop->Shown()) << "a trigger blocker within 2 m ahead hides it";
    // Drop() is called directly, past the hidden visual, so the blocker has to stop the drop
    // itself and not just the display.
    drop->Drop();
    EXPECT_TRUE(carrier->HasFuel()) << "no drop onto the socket";
    socket->transform().SetPosition(kEye + Vec3(0, 0, 2.5f));
    Step();
    EXPECT_TRUE(drop->Shown()) << "beyond 2 m it is back";
    socket->transform().SetPosition(kEye + Vec3(0, 0, 1.8f));
    // The socket is back at 1.8 m, a distance that hid the button before, so the cleared flag is
    // the one thing that can keep it shown.
    socket->GetComponent<DropUIBlocker>()->hideDropUI = false;
    Step();
    EXPECT_TRUE(drop->Shown());
}

TEST_F(DropButtons, APressOrTheKeyDropsTheCanAheadOfTheCamera) {
    auto* drop = MakeButton<CarrierDropButton>("CarryDrop", true);
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        FuelCanPickup* can = Can(6);
        ASSERT_TRUE(carrier->TryPickupFuel(can));
        Step();
        if (key) {
            Input::InjectKey(KeyCode::G, true);
            Step();
            // Released before the second pass ends, so the key does not stay down in the injected
            // input.
            Input::InjectKey(KeyCode::G, false);
        } else {
            drop->button->Press();
        }
        EXPECT_FALSE(carrier->HasAnything());
        // The camera stands at x 0, z 0 looking along +Z, so the can lands 1.1 m ahead, 0.05 above
        // the floor. The gear button drops at 0.9 instead.
        EXPECT_NEAR(glm::distance(can->transform().position(), Vec3(0, 0.05f, 1.1f)), 0, 1e-3f);
        Step();
        EXPECT_FALSE(drop->Shown());
        Destroy(&can->gameObject());
        Step();
    }
}

// Hidden drop buttons used to switch their own object off, which stopped the check that shows them.
TEST_F(DropButtons, AButtonWhoseRootIsItsOwnObjectComesBack) {
    auto* carry = MakeButton<CarrierDropButton>("CarryDrop", false);
    auto* gearDrop = MakeButton<GearDropButton>("GearDrop", false);
    Step();
    EXPECT_FALSE(carry->Shown());
    EXPECT_FALSE(gearDrop->lastVisible());
    EXPECT_TRUE(carry->gameObject().activeInHierarchy());
    EXPECT_TRUE(gearDrop->gameObject().activeInHierarchy());
    // MakeButton adds no CanvasGroup, so this lookup relies on the button's own setup having added
    // one. Hiding sets its alpha to 0 while the object stays active.
    EXPECT_EQ(carry->gameObject().GetComponent<CanvasGroup>()->alpha, 0.0f);
    ASSERT_TRUE(carrier->TryPickupFuel(Can(6)));
    Step();
    EXPECT_TRUE(carry->Shown());
    EXPECT_EQ(carry->gameObject().GetComponent<CanvasGroup>()->alpha, 1.0f);
    carrier->DropAllImmediate();
    ASSERT_TRUE(carrier->TryPickup(Gear(6)));
    Step();
    EXPECT_TRUE(gearDrop->lastVisible());
    // Raycasts must come back together with the alpha, or the button would be visible but deaf to
    // the pointer.
    EXPECT_TRUE(gearDrop->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(DropButtons, TheGearButtonShowsForGearsAndHandlesAndDropsJustAhead) {
    auto* drop = MakeButton<GearDropButton>("GearDrop", true);
    GameObject* visual = drop->buttonRoot.Get();
    Step();
    // With a separate root the child visual is switched off, while the object carrying the
    // component stays active.
    EXPECT_FALSE(visual->activeSelf());
    ASSERT_TRUE(carrier->TryPickupFuel(Can(6)));
    Step();
    EXPECT_FALSE(visual->activeSelf()) << "not for fuel by default";
    drop->showForFuel = true;
    Step();
    EXPECT_TRUE(visual->activeSelf());
    carrier->DropAllImmediate();
    TestCarriedItem* handle = Valve(6);
    ASSERT_TRUE(carrier->TryPickupValve(handle));
    Step();
    EXPECT_TRUE(visual->activeSelf());
    // Moving the player to x 1 shows that the drop follows the player: 0.9 m ahead of the new spot
    // gives (1, 0.05, 0.9).
    player->transform().SetPosition({1, 0, 0});
    drop->OnPress();
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_NEAR(glm::distance(handle->transform().position(), Vec3(1, 0.05f, 0.9f)), 0, 1e-3f);
    Step();
    EXPECT_FALSE(visual->activeSelf());
}

TEST_F(DropButtons, RespectingTheHubTheGearButtonHidesWhileAnInteractionIsOffered) {
    auto* drop = MakeButton<GearDropButton>("GearDrop", true);
    drop->respectRayInteract = true;
    ASSERT_TRUE(carrier->TryPickup(Gear(6)));
    hub->InteractAvailable = false;
    Step();
    hub->InteractAvailable = true;
    // Update() is called directly instead of stepping a frame, so the hub does not run in between
    // and cannot overwrite the value just set by hand.
    drop->Update();
    EXPECT_FALSE(drop->lastVisible());
    hub->InteractAvailable = false;
    drop->Update();
    EXPECT_TRUE(drop->lastVisible());
}

}  // namespace
