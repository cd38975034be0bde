// DesktopPlayerKeys: the keyboard's stand-ins for the on-screen buttons: Space jumps, C or left
// Control crouches, left Shift sprints. Movement keys are read by the body itself (see
// KeyboardMoveAxes) and mouse drags look because the mouse is finger 0. Ignored while a settings
// screen is open.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

class FPSCharacterController;
class SprintController;

class DesktopPlayerKeys : public engine::Behaviour {
public:
    engine::Ref<FPSCharacterController> controller;  // the scene's body when not set
    engine::Ref<SprintController> sprint;            // the scene's sprint when not set
    engine::KeyCode jumpKey = engine::KeyCode::Space;
    engine::KeyCode crouchKey = engine::KeyCode::C;
    engine::KeyCode crouchAltKey = engine::KeyCode::LeftControl;
    engine::KeyCode sprintKey = engine::KeyCode::LeftShift;

    void Start() override;
    void Update() override;
};
