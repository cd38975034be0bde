/*
 * Scales one frame's stick deflection into yaw and pitch degrees and hands them to the motor.
 */
#include "player/JoystickController/JoystickLook.h"

#include <algorithm>

#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/PlayerLookMotor.h"

using namespace engine;

void TurnByJoystick(PlayerLookMotor& motor, Vec2 v, float dt, const JoystickLookRates& rates) {
    const float sqr = glm::dot(v, v);
    if (sqr < rates.deadZone * rates.deadZone) return;
    if (sqr > 1.0f) v = glm::normalize(v);
    const float s = rates.useGameSettingsSensitivity ? std::max(0.1f, GameSettings::lookSensitivity()) : 1.0f;
    // With dt 0.02, s 1, v.x 0.5 and yawSpeedDeg 100, the yaw is 1 degree.
    motor.AddDeltaDegrees(dt * s * v.x * rates.yawSpeedDeg,
                          dt * s * rates.pitchSpeedDeg * (rates.invertY ? v.y : -v.y));
}
