/*
 * Ties a dropdown to the movement layout with two connections of different lifetimes. The listener
 * for the user's picks is installed in Awake and is not dropped by OnDisable, while the
 * subscription to the manager's mode changes lasts from OnEnable to OnDisable. Each enable
 * refreshes the shown value, from the manager if there is one and otherwise from the stored
 * choice.
 */
#include "player/JoystickController/JoystickSettingsUI_Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "player/JoystickController/JoystickManager.h"
#include "player/JoystickController/JoystickModeChoice.h"

using namespace engine;

ENGINE_COMPONENT(JoystickSettingsUI_Dropdown) {
    type.Field("dropdown", &JoystickSettingsUI_Dropdown::dropdown);
    type.Operation("OnChanged", &JoystickSettingsUI_Dropdown::OnChanged);
}

void JoystickSettingsUI_Dropdown::Awake() {
    if (!dropdown) dropdown = GetComponent<Dropdown>();
    Dropdown* d = dropdown.Get();
    if (!d) return;
    // Our own listener replaces every run-time one before it (another widget's on a shared
    // dropdown would change the layout a second time); listeners of the scene file stay.
    d->onValueChanged.RemoveAllListeners();
    changed_ = d->onValueChanged.AddListener([this](int v) { OnChanged(v); });
    if (d->options.empty()) d->options = JoystickModeChoice::OptionNames();
    d->SetValueWithoutNotify(JoystickModeChoice::StoredValue());
}

void JoystickSettingsUI_Dropdown::OnEnable() {
    Dropdown* d = dropdown.Get();
    if (JoystickManager* manager = JoystickManager::Instance.Get()) {
        // A subscription that is still active is kept, so one mode change does not reach the
        // dropdown twice.
        if (!modeChanged_.IsActive()) {
            modeChanged_ = manager->OnModeChanged.Subscribe([this](JoystickMode mode) {
                if (Dropdown* shown = dropdown.Get()) shown->SetValueWithoutNotify(static_cast<int>(mode));
            });
        }
        if (d) d->SetValueWithoutNotify(static_cast<int>(manager->CurrentMode));
    } else if (d) {
        d->SetValueWithoutNotify(JoystickModeChoice::StoredValue());
    }
}

void JoystickSettingsUI_Dropdown::OnDisable() {
    modeChanged_.Reset();
}

void JoystickSettingsUI_Dropdown::OnChanged(int val) {
    // Runs only for changes that notify; the writes above are silent, so a mode announced by the
    // manager does not loop back into Choose.
    JoystickModeChoice::Choose(val);
}
