// JoystickSettingsUI_Dropdown: the dropdown variant that sits on the dropdown's own object and
// fills in the three layout names only when the dropdown has no options of its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Dropdown;
}

class JoystickSettingsUI_Dropdown : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> dropdown;  // the dropdown on this object when not set

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnChanged(int val);

private:
    engine::Subscription changed_;
    engine::Subscription modeChanged_;
};
