// JoystickLayoutBinder: points the body's movement joystick at the stick of the layout on screen
// (one engine joystick per layout: Swipe, Fixed, Floating), now and whenever the layout changes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "player/JoystickController/JoystickMode.h"

class FPSCharacterController;
namespace engine {
class Joystick;
}

class JoystickLayoutBinder : public engine::Behaviour {
public:
    engine::Ref<FPSCharacterController> controller;  // the scene's body when not set
    engine::Ref<engine::Joystick> swipeJoystick;
    engine::Ref<engine::Joystick> fixedJoystick;
    engine::Ref<engine::Joystick> floatingJoystick;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Binds the stick of `mode` to the body.
    void Bind(JoystickMode mode);

private:
    void BindCurrent();
    engine::Subscription modeChanged_;
};
