// LookJoystickInput_Asset: joystick look from the engine's on-screen joystick control (the same
// control type that moves the player). Rates as LookJoystickInput; it can be limited to the
// joystick look mode.
#pragma once

#include "engine/core/Behaviour.h"

class PlayerLookMotor;
namespace engine {
class Joystick;
}

class LookJoystickInput_Asset : public engine::Behaviour {
public:
    engine::Ref<PlayerLookMotor> motor;
    engine::Ref<engine::Joystick> lookJoystick;
    float yawSpeedDeg = 320.0f;    // degrees per second at full deflection
    float pitchSpeedDeg = 240.0f;  // degrees per second at full deflection
    bool invertY = false;
    float deadZone = 0.02f;  // 0..1
    bool useGameSettingsSensitivity = true;
    bool onlyWhenJoystickMode = false;

    void Update() override;
};
