// JoystickReadout: shows an on-screen joystick's values on a label every frame, through a
// composite format with {0} horizontal and {1} vertical (in [-1, 1]).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Joystick;
class Text;
}  // namespace engine

class JoystickReadout : public engine::Behaviour {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Text> label;  // none: the text on this object
    std::string format = "X {0:0.00}   Y {1:0.00}";

    void Awake() override;
    void LateUpdate() override;
};
