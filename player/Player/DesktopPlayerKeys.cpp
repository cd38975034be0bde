/*
 * Start looks up the body and the sprint controller once, and Update turns key presses into calls
 * on them. Whether a jump or standing up is possible is decided in the body.
 */
#include "player/Player/DesktopPlayerKeys.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/input/KeyCodeField.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/SprintController.h"

using namespace engine;

ENGINE_COMPONENT(DesktopPlayerKeys) {
    type.Field("controller", &DesktopPlayerKeys::controller);
    type.Field("sprint", &DesktopPlayerKeys::sprint);
    type.Field("jumpKey", &DesktopPlayerKeys::jumpKey);
    type.Field("crouchKey", &DesktopPlayerKeys::crouchKey);
    type.Field("crouchAltKey", &DesktopPlayerKeys::crouchAltKey);
    type.Field("sprintKey", &DesktopPlayerKeys::sprintKey);
}

void DesktopPlayerKeys::Start() {
    if (!controller) controller = FindObjectOfType<FPSCharacterController>();
    if (!sprint) sprint = FindObjectOfType<SprintController>();
}

void DesktopPlayerKeys::Update() {
    // Presses made while settings are open are dropped, not queued, because GetKeyDown reports
    // only the frame a key goes down.
    if (GameSettings::isSettingsOpen) return;
    if (FPSCharacterController* body = controller.Get()) {
        if (Input::GetKeyDown(jumpKey)) body->Jump();
        // Both keys going down in one frame toggle once; two toggles would cancel out.
        if (Input::GetKeyDown(crouchKey) || Input::GetKeyDown(crouchAltKey)) body->ToggleCrouch();
    }
    if (SprintController* s = sprint.Get(); s && Input::GetKeyDown(sprintKey)) s->OnSprintButton();
}
