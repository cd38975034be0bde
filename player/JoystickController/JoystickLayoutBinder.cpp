/*
 * Copies one of three stick references into the body's joystick field. The mode comes from
 * JoystickManager when there is one, otherwise from the first layout active in the hierarchy, and
 * both routes end in Bind. The subscription lasts from OnEnable to OnDisable; enabling also binds
 * at once, because the event reports only later changes.
 */
#include "player/JoystickController/JoystickLayoutBinder.h"

#include <utility>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Joystick.h"
#include "player/JoystickController/JoystickManager.h"
#include "player/Player/FPSCharacterController.h"

using namespace engine;

ENGINE_COMPONENT(JoystickLayoutBinder) {
    type.Field("controller", &JoystickLayoutBinder::controller);
    type.Field("swipeJoystick", &JoystickLayoutBinder::swipeJoystick);
    type.Field("fixedJoystick", &JoystickLayoutBinder::fixedJoystick);
    type.Field("floatingJoystick", &JoystickLayoutBinder::floatingJoystick);
}

void JoystickLayoutBinder::OnEnable() {
    if (JoystickManager* manager = JoystickManager::Instance.Get())
        modeChanged_ = manager->OnModeChanged.Subscribe([this](JoystickMode mode) { Bind(mode); });
    BindCurrent();
}

void JoystickLayoutBinder::Start() {
    // Binding a second time picks up a manager or body that did not exist yet in OnEnable;
    // repeating it only reassigns the same reference.
    BindCurrent();
}

void JoystickLayoutBinder::OnDisable() {
    modeChanged_.Reset();
}

void JoystickLayoutBinder::BindCurrent() {
    if (const JoystickManager* manager = JoystickManager::Instance.Get()) {
        Bind(manager->CurrentMode);
        return;
    }
    // No manager: whichever layout is on screen.
    const std::pair<JoystickMode, const Ref<Joystick>*> layouts[] = {
        {JoystickMode::Swipe, &swipeJoystick},
        {JoystickMode::Fixed, &fixedJoystick},
        {JoystickMode::Floating, &floatingJoystick}};
    // The array order settles a tie: with Swipe and Fixed both active, Swipe is bound. With none
    // active the body keeps the stick it had.
    for (const auto& [mode, stick] : layouts) {
        if (*stick && (*stick)->gameObject().activeInHierarchy()) {
            Bind(mode);
            return;
        }
    }
}

void JoystickLayoutBinder::Bind(JoystickMode mode) {
    // The body found is kept in controller, so the search runs again only while that reference is
    // empty.
    if (!controller) controller = FindObjectOfType<FPSCharacterController>();
    FPSCharacterController* body = controller.Get();
    if (!body) return;
    switch (mode) {
        case JoystickMode::Swipe:
            body->joystick = swipeJoystick;
            break;
        case JoystickMode::Fixed:
            body->joystick = fixedJoystick;
            break;
        case JoystickMode::Floating:
            body->joystick = floatingJoystick;
            break;
    }
}
