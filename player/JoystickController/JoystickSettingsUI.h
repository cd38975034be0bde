// JoystickSettingsUI: a dropdown ("Swipe", "Fixed", "Floating") that chooses the movement layout
// and follows changes made elsewhere. Without a manager it stores the choice itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Dropdown;
}

class JoystickSettingsUI : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> dropdown;  // a child dropdown when not set
    bool writeOptionsAtRuntime = true;
    bool _listening = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnChanged(int val);

private:
    engine::Subscription changed_;
    engine::Subscription modeChanged_;
};
