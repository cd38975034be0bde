// JoystickSettingsToggles: three toggles that choose the movement layout. Switching one on stores
// the layout through the manager; switching one off by tapping it again changes nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "player/JoystickController/JoystickMode.h"

namespace engine {
class Toggle;
}

class JoystickSettingsToggles : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> swipeToggle;
    engine::Ref<engine::Toggle> fixedToggle;
    engine::Ref<engine::Toggle> floatingToggle;
    bool _suppress = false;  // set while the widget moves the toggles itself

    void OnEnable() override;
    void OnDisable() override;

    void OnSwipe(bool on);
    void OnFixed(bool on);
    void OnFloating(bool on);

private:
    void Choose(JoystickMode mode, bool on);
    void Show(JoystickMode mode);
    engine::Subscription swipe_, fixed_, floating_;
};
