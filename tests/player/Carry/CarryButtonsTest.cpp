// The car-part buttons: the contextual button's mode and label as the view and the hand change,
// its press (install, drop, or the refusal), and the hold-aware controls by event and by polling.
#include "player/Carry/ContextualCarryButton.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/Carry/DropButtonVisibility.h"
#include "player/Carry/HoldAwareButton.h"
#include "support/CarRig.h"

using namespace engine;

namespace {

// Adds a contextual button to the car scene. The deciding component sits on the parent and the
// button on a child, so hiding the button does not stop the component that has to show it again.
class CarryButtons : public testsupport::CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        GameObject* controls = GameObject::Create("CarPartControls");
        // Inactive until the button, target and label are assigned, so the component does not
        // start without them.
        controls->SetActive(false);
        buttonGo = GameObject::Create("CarPartButton", &controls->transform());
        Button* b = buttonGo->AddComponent<Button>();
        label = GameObject::Create("Label", &buttonGo->transform())->AddComponent<Text>();
        contextual = controls->AddComponent<ContextualCarryButton>();
        contextual->button = b;
        contextual->targetGO = buttonGo;
        contextual->label = label;
        controls->SetActive(true);
        Step();
    }
    // Turns the camera about the vertical axis and steps a frame, since mode and label are worked
    // out per frame. Yaw 0 looks at the car; 90 and 180 look away from it.
    void Turn(float yawDegrees) {
        camera->transform().SetRotation(math::Euler(0, yawDegrees, 0));
        Step();
    }
    GameObject* buttonGo = nullptr;
    Text* label = nullptr;
    ContextualCarryButton* contextual = nullptr;
};

// Goes through the three states in turn: hidden with empty hands, install while looking at the
// car, drop while looking away. Pressing installs the tire at once, and the following frame hides
// the button and clears its label.
TEST_F(CarryButtons, TheLabelFollowsTheHandAndTheView) {
    CarRepairStation* car = Station();
    // A trigger volume around the car, nearer than its body: the button still finds the car.
    GameObject* volume = GameObject::Create("Volume", &car->transform());
    volume->AddComponent<BoxCollider>()->SetSize({3, 2, 2.5f});
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Step();
    EXPECT_FALSE(buttonGo->activeSelf()) << "hidden with empty hands";
    EXPECT_EQ(contextual->mode(), ContextualCarryButton::Mode::Hidden);
    Held(CarPartType::Tire);
    Step();
    EXPECT_TRUE(buttonGo->activeSelf());
    EXPECT_EQ(label->text, "Yerleştir");
    Turn(90);
    EXPECT_EQ(label->text, "Bırak");
    EXPECT_EQ(contextual->mode(), ContextualCarryButton::Mode::Drop);
    Turn(0);
    EXPECT_EQ(label->text, "Yerleştir");
    contextual->OnClick();
    EXPECT_EQ(car->placedTires, 1);
    Step();
    EXPECT_FALSE(buttonGo->activeSelf());
    EXPECT_EQ(label->text, "");
}

TEST_F(CarryButtons, AwayFromTheCarThePressDropsThePartAhead) {
    Station();
    Held(CarPartType::Gas);
    Turn(180);
    EXPECT_EQ(label->text, "Bırak");
    contextual->OnClick();
    EXPECT_FALSE(parts->HasHeld());
    EXPECT_EQ(text->text, "Eşya yere bırakıldı.");
}

// The label offers to install because the view is on the car, even though five gas parts are
// already in. The station refuses only at the press, and the part must then stay in the hand
// instead of falling to the ground.
TEST_F(CarryButtons, ARefusedPartIsKeptWithTheReason) {
    CarRepairStation* car = Station();
    car->placedGas = 5;
    Held(CarPartType::Gas);
    Step();
    ASSERT_EQ(label->text, "Yerleştir");
    contextual->OnClick();
    EXPECT_TRUE(parts->HasHeld()) << "not dropped";
    EXPECT_EQ(text->text, "Bu parça burada kullanılamaz.");
}

TEST_F(CarryButtons, QPressesTheButtonOnDesktop) {
    CarRepairStation* car = Station();
    Held(CarPartType::Battery);
    Step();
    // The key is held across one frame so that the press is seen, then released so that it does
    // not stay down for later input.
    Input::InjectKey(KeyCode::Q, true);
    Step();
    Input::InjectKey(KeyCode::Q, false);
    Step();
    EXPECT_TRUE(car->batteryInstalled);
}

// With hiding turned off, the empty hand shows through the interactable flag instead of the active
// state.
TEST_F(CarryButtons, WithHideWhenNoHeldOffTheButtonStaysGreyedWithEmptyHands) {
    contextual->hideWhenNoHeld = false;
    Step();
    EXPECT_TRUE(buttonGo->activeSelf());
    EXPECT_FALSE(contextual->button->interactable);
    Held(CarPartType::Key);
    Step();
    EXPECT_TRUE(contextual->button->interactable);
}

// A button that is its own shown object hides by fading out and keeps deciding: it comes back.
TEST_F(CarryButtons, AButtonOnItsOwnShownObjectComesBackAfterHiding) {
    // No separate target is assigned here. Deactivating this object would also stop the component
    // that decides when to show it, so visibility has to be read through DropButtonShown, not
    // activeSelf.
    GameObject* go = GameObject::Create("OwnButton");
    go->SetActive(false);
    go->AddComponent<Button>();
    auto* own = go->AddComponent<ContextualCarryButton>();
    go->SetActive(true);
    Step();
    EXPECT_EQ(own->mode(), ContextualCarryButton::Mode::Hidden);
    EXPECT_FALSE(DropButtonShown(*own, go));
    EXPECT_TRUE(go->activeSelf()) << "the object deciding the mode stays active";
    Held(CarPartType::Tire);
    Step();
    EXPECT_NE(own->mode(), ContextualCarryButton::Mode::Hidden);
    EXPECT_TRUE(DropButtonShown(*own, go));
}

// Compares two ways of following the hand. The event-driven control changes inside the call that
// fills or empties the hand, while the polling one lags until its next look, so callers cannot
// count on it in the same frame.
TEST_F(CarryButtons, TheHoldAwareControlsFollowTheHand) {
    GameObject* shown = GameObject::Create("ShownTarget");
    GameObject* greyed = GameObject::Create("GreyedTarget");
    Button* greyedButton = greyed->AddComponent<Button>();
    GameObject* polled = GameObject::Create("PolledTarget");
    // The watchers live on their own object, apart from their targets, so switching a target off
    // does not switch off its watcher.
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    auto* byEvent = holder->AddComponent<HoldAwareButton>();
    byEvent->targetToToggle = shown;
    auto* enabling = holder->AddComponent<HoldAwareButton>();
    enabling->targetToToggle = greyed;
    // Makes this control grey out its button and leave the object active, which is why greyed is
    // still active further down.
    enabling->hideTarget = false;
    auto* byPolling = holder->AddComponent<HoldAwareButtonSimple>();
    byPolling->targetToToggle = polled;
    holder->SetActive(true);
    Step();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(greyedButton->interactable);
    EXPECT_FALSE(polled->activeSelf());
    Held(CarPartType::Engine);
    EXPECT_TRUE(shown->activeSelf()) << "at once, by the event";
    EXPECT_TRUE(greyedButton->interactable);
    EXPECT_TRUE(greyed->activeSelf());
    EXPECT_FALSE(polled->activeSelf()) << "the poll has not looked yet";
    Step(7);
    EXPECT_TRUE(polled->activeSelf()) << "within one 0.1 s poll";
    // Dropping the part reverses both: the event target hides without a step, and the polled one
    // within the next seven frames.
    parts->OnPressDropHeldHere();
    EXPECT_FALSE(shown->activeSelf());
    Step(7);
    EXPECT_FALSE(polled->activeSelf());
}

}  // namespace
