/*
 * Each frame, hands the look stick's deflection, the frame time and the tuning fields to
 * TurnByJoystick, which turns the motor. Both references must be set, since neither is searched
 * for here.
 */
#include "player/JoystickController/LookJoystickInput.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "player/JoystickController/JoystickLook.h"
#include "player/JoystickController/MobileJoystick.h"
#include "player/JoystickController/PlayerLookMotor.h"

using namespace engine;

ENGINE_COMPONENT(LookJoystickInput) {
    type.Field("motor", &LookJoystickInput::motor);
    type.Field("lookJoystick", &LookJoystickInput::lookJoystick);
    type.Field("yawSpeedDeg", &LookJoystickInput::yawSpeedDeg);
    type.Field("pitchSpeedDeg", &LookJoystickInput::pitchSpeedDeg);
    type.Field("invertY", &LookJoystickInput::invertY);
    type.Field("deadZone", &LookJoystickInput::deadZone);
    type.Field("useGameSettingsSensitivity", &LookJoystickInput::useGameSettingsSensitivity);
}

void LookJoystickInput::Update() {
    PlayerLookMotor* m = motor.Get();
    const MobileJoystick* stick = lookJoystick.Get();
    if (!m || !stick) return;
    // The frame time makes the speeds rates: 320 degrees per second at full deflection over 0.02 s
    // is 6.4 degrees, before sensitivity.
    TurnByJoystick(*m, {stick->Horizontal(), stick->Vertical()}, Time::deltaTime(),
                   {yawSpeedDeg, pitchSpeedDeg, invertY, deadZone, useGameSettingsSensitivity});
}
