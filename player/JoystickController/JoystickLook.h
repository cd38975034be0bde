// JoystickLook: the turn both joystick look inputs make from one frame's stick deflection.
#pragma once

#include "engine/core/Math.h"

class PlayerLookMotor;

struct JoystickLookRates {
    float yawSpeedDeg;    // degrees per second at full deflection
    float pitchSpeedDeg;  // degrees per second at full deflection
    bool invertY;
    float deadZone;
    bool useGameSettingsSensitivity;
};

// Turns `motor` by `stick` held for `dt` seconds: nothing inside the dead zone, deflections longer
// than 1 count as 1, up looks up unless inverted.
void TurnByJoystick(PlayerLookMotor& motor, engine::Vec2 stick, float dt, const JoystickLookRates& rates);
