/*
 * Copies the joystick's two axes to the label in LateUpdate, after the frame's updates, and does
 * nothing while either reference is empty. With the default format, 0.5 and -1 read as "X 0.50   Y
 * -1.00".
 */
#include "foundation/UI/JoystickReadout.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_COMPONENT(JoystickReadout) {
    type.Field("joystick", &JoystickReadout::joystick);
    type.Field("label", &JoystickReadout::label);
    type.Field("format", &JoystickReadout::format);
}

void JoystickReadout::Awake() {
    if (!label) label = GetComponent<Text>();
}

void JoystickReadout::LateUpdate() {
    const Joystick* j = joystick.Get();
    Text* t = label.Get();
    if (!j || !t) return;
    t->text = Format(format, j->Horizontal(), j->Vertical());
}
