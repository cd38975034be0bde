/*
 * Makes three toggles act as one choice of layout. A toggle switched on goes through Choose, which
 * passes the mode to the manager to apply and store, then redraws all three through Show. The
 * _suppress flag separates the player's changes from those Show makes itself.
 */
#include "player/JoystickController/JoystickSettingsToggles.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"
#include "player/JoystickController/JoystickManager.h"

using namespace engine;

ENGINE_COMPONENT(JoystickSettingsToggles) {
    type.Field("swipeToggle", &JoystickSettingsToggles::swipeToggle);
    type.Field("fixedToggle", &JoystickSettingsToggles::fixedToggle);
    type.Field("floatingToggle", &JoystickSettingsToggles::floatingToggle);
    type.Operation("OnSwipe", &JoystickSettingsToggles::OnSwipe);
    type.Operation("OnFixed", &JoystickSettingsToggles::OnFixed);
    type.Operation("OnFloating", &JoystickSettingsToggles::OnFloating);
}

void JoystickSettingsToggles::OnEnable() {
    if (Toggle* t = swipeToggle.Get())
        swipe_ = t->onValueChanged.AddListener([this](bool on) { OnSwipe(on); });
    if (Toggle* t = fixedToggle.Get())
        fixed_ = t->onValueChanged.AddListener([this](bool on) { OnFixed(on); });
    if (Toggle* t = floatingToggle.Get())
        floating_ = t->onValueChanged.AddListener([this](bool on) { OnFloating(on); });
    const JoystickManager* manager = JoystickManager::Instance.Get();
    // The listeners are already attached here, so Show relies on _suppress to keep this first
    // drawing from being stored as a choice. Without a manager, Swipe is shown.
    Show(manager ? manager->CurrentMode : JoystickMode::Swipe);
}

void JoystickSettingsToggles::OnDisable() {
    swipe_.Reset();
    fixed_.Reset();
    floating_.Reset();
}

void JoystickSettingsToggles::Show(JoystickMode mode) {
    // Any change callback that runs while the toggles are being set returns early in Choose;
    // otherwise setting one toggle could start another SetMode and Show.
    _suppress = true;
    if (Toggle* t = swipeToggle.Get()) t->SetIsOn(mode == JoystickMode::Swipe);
    if (Toggle* t = fixedToggle.Get()) t->SetIsOn(mode == JoystickMode::Fixed);
    if (Toggle* t = floatingToggle.Get()) t->SetIsOn(mode == JoystickMode::Floating);
    _suppress = false;
}

void JoystickSettingsToggles::Choose(JoystickMode mode, bool on) {
    // Switching a toggle off selects nothing; only a toggle going on names a mode.
    if (_suppress || !on) return;
    if (JoystickManager* manager = JoystickManager::Instance.Get()) manager->SetMode(mode, true);
    // Turns the other two off: after Fixed is chosen, Swipe and Floating are cleared even without
    // a manager.
    Show(mode);
}

void JoystickSettingsToggles::OnSwipe(bool on) {
    Choose(JoystickMode::Swipe, on);
}
void JoystickSettingsToggles::OnFixed(bool on) {
    Choose(JoystickMode::Fixed, on);
}
void JoystickSettingsToggles::OnFloating(bool on) {
    Choose(JoystickMode::Floating, on);
}
