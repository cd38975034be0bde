/*
 * Forwards button calls and key presses through the same three methods, so both inputs have the
 * same effect. Each method looks up its target on use and does nothing if the scene has none.
 */
#include "player/Player/PlayerActions.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/input/KeyCodeField.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/SprintController.h"

using namespace engine;

ENGINE_COMPONENT(PlayerActions) {
    type.Field("controller", &PlayerActions::controller);
    type.Field("sprint", &PlayerActions::sprint);
    type.Field("jumpKey", &PlayerActions::jumpKey);
    type.Field("crouchKey", &PlayerActions::crouchKey);
    type.Field("crouchAltKey", &PlayerActions::crouchAltKey);
    type.Field("sprintKey", &PlayerActions::sprintKey);
    type.Operation("Jump", &PlayerActions::Jump);
    type.Operation("ToggleCrouch", &PlayerActions::ToggleCrouch);
    type.Operation("Sprint", &PlayerActions::Sprint);
}

// The search runs while the reference is empty and its result is kept, so later calls skip it. A
// body that appears after this object is still found on the next press.
FPSCharacterController* PlayerActions::Body() {
    if (!controller) controller = FindObjectOfType<FPSCharacterController>();
    return controller.Get();
}

SprintController* PlayerActions::SprintButton() {
    if (!sprint) sprint = FindObjectOfType<SprintController>();
    return sprint.Get();
}

void PlayerActions::Jump() {
    if (FPSCharacterController* body = Body()) body->Jump();
}

void PlayerActions::ToggleCrouch() {
    if (FPSCharacterController* body = Body()) body->ToggleCrouch();
}

void PlayerActions::Sprint() {
    if (SprintController* s = SprintButton()) s->OnSprintButton();
}

void PlayerActions::Update() {
    // Holds back the keys alone; a button that calls Jump directly does not pass through this
    // test.
    if (GameSettings::isSettingsOpen) return;
    if (Input::GetKeyDown(jumpKey)) Jump();
    // Joining both keys in one test gives a single toggle when they go down in the same frame; two
    // toggles would cancel out.
    if (Input::GetKeyDown(crouchKey) || Input::GetKeyDown(crouchAltKey)) ToggleCrouch();
    if (Input::GetKeyDown(sprintKey)) Sprint();
}
