/*
 * Keeps a dropdown and the movement layout in step in both directions. A user's pick runs through
 * OnChanged to JoystickModeChoice::Choose, and a mode change announced by the manager comes back
 * through a subscription that moves the dropdown. Values are shown with SetValueWithoutNotify, so
 * displaying a mode does not count as picking one.
 */
#include "player/JoystickController/JoystickSettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "player/JoystickController/JoystickManager.h"
#include "player/JoystickController/JoystickModeChoice.h"

using namespace engine;

ENGINE_COMPONENT(JoystickSettingsUI) {
    type.Field("dropdown", &JoystickSettingsUI::dropdown);
    type.Field("writeOptionsAtRuntime", &JoystickSettingsUI::writeOptionsAtRuntime);
    type.Operation("OnChanged", &JoystickSettingsUI::OnChanged);
}

void JoystickSettingsUI::Awake() {
    if (!dropdown) dropdown = GetComponentInChildren<Dropdown>(true);
    Dropdown* d = dropdown.Get();
    if (!d) return;
    // The value set next is an index into the options, so the names go in first.
    if (writeOptionsAtRuntime) d->options = JoystickModeChoice::OptionNames();
    d->SetValueWithoutNotify(JoystickModeChoice::StoredValue());
}

void JoystickSettingsUI::OnEnable() {
    if (Dropdown* d = dropdown.Get()) {
        changed_ = d->onValueChanged.AddListener([this](int v) { OnChanged(v); });
        _listening = true;
    }
    if (JoystickManager* manager = JoystickManager::Instance.Get()) {
        // Awake showed the stored value; a live manager's CurrentMode replaces it here, which also
        // picks up changes made while the widget was disabled.
        if (Dropdown* d = dropdown.Get()) d->SetValueWithoutNotify(static_cast<int>(manager->CurrentMode));
        modeChanged_ = manager->OnModeChanged.Subscribe([this](JoystickMode mode) {
            if (Dropdown* shown = dropdown.Get()) shown->SetValueWithoutNotify(static_cast<int>(mode));
        });
    }
}

void JoystickSettingsUI::OnDisable() {
    if (_listening) {
        changed_.Reset();
        _listening = false;
    }
    modeChanged_.Reset();
}

void JoystickSettingsUI::OnChanged(int val) {
    JoystickModeChoice::Choose(val);
}
