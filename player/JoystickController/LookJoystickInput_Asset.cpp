/*
 * Polls the engine's joystick control each frame and passes its deflection to TurnByJoystick
 * together with the frame time and the tuning fields. The look mode is checked first, then both
 * references, and a failed check leaves the view unturned for that frame.
 */
#include "player/JoystickController/LookJoystickInput_Asset.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Joystick.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/JoystickLook.h"
#include "player/JoystickController/PlayerLookMotor.h"

using namespace engine;

ENGINE_COMPONENT(LookJoystickInput_Asset) {
    type.Field("motor", &LookJoystickInput_Asset::motor);
    type.Field("lookJoystick", &LookJoystickInput_Asset::lookJoystick);
    type.Field("yawSpeedDeg", &LookJoystickInput_Asset::yawSpeedDeg);
    type.Field("pitchSpeedDeg", &LookJoystickInput_Asset::pitchSpeedDeg);
    type.Field("invertY", &LookJoystickInput_Asset::invertY);
    type.Field("deadZone", &LookJoystickInput_Asset::deadZone);
    type.Field("useGameSettingsSensitivity", &LookJoystickInput_Asset::useGameSettingsSensitivity);
    type.Field("onlyWhenJoystickMode", &LookJoystickInput_Asset::onlyWhenJoystickMode);
}

void LookJoystickInput_Asset::Update() {
    // The mode is read every frame, so a change in the settings takes effect on the next Update
    // without any event.
    if (onlyWhenJoystickMode && GameSettings::lookControl() != LookControlType::Joystick) return;
    PlayerLookMotor* m = motor.Get();
    const Joystick* stick = lookJoystick.Get();
    if (!m || !stick) return;
    TurnByJoystick(
        *m, {stick->Horizontal(), stick->Vertical()}, Time::deltaTime(),
        {yawSpeedDeg, pitchSpeedDeg, invertY, math::Clamp01(deadZone), useGameSettingsSensitivity});
}
