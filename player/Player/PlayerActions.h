// PlayerActions: how the HUD's buttons and the desktop keys reach the body and the sprint. The
// buttons call Jump, ToggleCrouch and Sprint; on desktop Space jumps, C or left Control crouches
// and left Shift sprints. Movement keys are read by the body itself (KeyboardMoveAxes) and mouse
// drags look because the mouse is finger 0. Keys are ignored while a settings screen is open.
// Finds the scene's body and sprint when they are not set, so a HUD needs no reference into the
// player's own objects.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

class FPSCharacterController;
class SprintController;

class PlayerActions : public engine::Behaviour {
public:
    engine::Ref<FPSCharacterController> controller;
    engine::Ref<SprintController> sprint;
    engine::KeyCode jumpKey = engine::KeyCode::Space;
    engine::KeyCode crouchKey = engine::KeyCode::C;
    engine::KeyCode crouchAltKey = engine::KeyCode::LeftControl;
    engine::KeyCode sprintKey = engine::KeyCode::LeftShift;

    void Update() override;

    void Jump();
    void ToggleCrouch();
    void Sprint();

private:
    FPSCharacterController* Body();
    SprintController* SprintButton();
};
