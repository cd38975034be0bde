// LookJoystickInput: joystick look from the game's own on-screen look joystick (MobileJoystick).
// Full deflection turns `yawSpeedDeg` and `pitchSpeedDeg` degrees per second of game time, times
// the look sensitivity; pushing the stick up looks up.
#pragma once

#include "engine/core/Behaviour.h"

class MobileJoystick;
class PlayerLookMotor;

class LookJoystickInput : public engine::Behaviour {
public:
    engine::Ref<PlayerLookMotor> motor;
    engine::Ref<MobileJoystick> lookJoystick;
    float yawSpeedDeg = 320.0f;    // degrees per second at full deflection
    float pitchSpeedDeg = 240.0f;  // degrees per second at full deflection
    bool invertY = false;
    float deadZone = 0.02f;
    bool useGameSettingsSensitivity = true;

    void Update() override;
};
