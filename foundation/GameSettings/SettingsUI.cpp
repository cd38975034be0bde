/*
 * Connects the look-control widgets to the stored settings. Enabling puts the current values into
 * the widgets without raising their events and attaches the handlers; from then on a change by the
 * player runs a handler that stores it and, for look mode and sensitivity, applies it at once.
 * Every open and close operation goes through ShowPanel, so the panel and the open flag shared
 * through GameSettings change together. Disabling drops the handlers and clears that flag.
 */
#include "foundation/GameSettings/SettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/LookModeApplier.h"
#include "player/JoystickController/PlayerLookMotor.h"

using namespace engine;

ENGINE_COMPONENT(SettingsUI) {
    type.Field("controlTypeDropdown", &SettingsUI::controlTypeDropdown);
    type.Field("sensitivitySlider", &SettingsUI::sensitivitySlider);
    type.Field("joystickSizeSlider", &SettingsUI::joystickSizeSlider);
    type.Field("lookJoystickUI", &SettingsUI::lookJoystickUI);
    type.Field("settingsPanel", &SettingsUI::settingsPanel);
    type.Field("root", &SettingsUI::root);
    type.Field("swipeLookObject", &SettingsUI::swipeLookObject);
    type.Field("joystickLookObject", &SettingsUI::joystickLookObject);
    type.Operation("OpenSettings", &SettingsUI::OpenSettings);
    type.Operation("CloseSettings", &SettingsUI::CloseSettings);
    type.Operation("SaveAndClose", &SettingsUI::SaveAndClose);
    type.Operation("Open", &SettingsUI::Open);
    type.Operation("Close", &SettingsUI::Close);
    type.Operation("Toggle", &SettingsUI::Toggle);
    type.Operation("ChangeControlType", &SettingsUI::ChangeControlType);
    type.Operation("ChangeSensitivity", &SettingsUI::ChangeSensitivity);
    type.Operation("UpdateJoystickScale", &SettingsUI::UpdateJoystickScale);
    type.Operation("RefreshUIFromSettings", &SettingsUI::RefreshUIFromSettings);
}

void SettingsUI::OnEnable() {
    // Each widget's run-time listeners are replaced by this screen's own (the scene file's entries
    // stay), so a widget another screen listened to first does not run both handlers.
    RefreshUIFromSettings();
    if (Dropdown* d = controlTypeDropdown.Get()) {
        d->onValueChanged.RemoveAllListeners();
        controlChanged_ = d->onValueChanged.AddListener([this](int v) { ChangeControlType(v); });
    }
    if (Slider* s = sensitivitySlider.Get()) {
        // The preference may hold a number outside the range, so it is clamped before it is shown:
        // a stored 9 appears as 5.
        s->SetValueWithoutNotify(GameSettings::ClampSensitivity(Prefs::GetFloat(PREF_SENS, 1.0f)));
        s->onValueChanged.RemoveAllListeners();
        sensitivityChanged_ = s->onValueChanged.AddListener([this](float v) { ChangeSensitivity(v); });
        // Setting the slider raised no event, so the motor is given the value here; otherwise this
        // screen would pass it on only once the slider is moved.
        if (PlayerLookMotor* motor = FindObjectOfType<PlayerLookMotor>()) motor->SetSensitivity(s->value);
    }
    if (Slider* s = joystickSizeSlider.Get()) {
        s->SetValueWithoutNotify(Prefs::GetFloat(PREF_JOY_SCALE, 1.0f));
        s->onValueChanged.RemoveAllListeners();
        joystickSizeChanged_ = s->onValueChanged.AddListener([this](float v) { UpdateJoystickScale(v); });
    }
    // OnDisable clears the open flag, so a panel that is still visible when the component comes
    // back must set it again. A panel under an inactive parent is not on screen and does not
    // count.
    if (const GameObject* panel = settingsPanel.Get(); panel && panel->activeInHierarchy())
        GameSettings::SetSettingsOpen(true);
    ApplyControlMode();
}

void SettingsUI::OnDisable() {
    controlChanged_.Reset();
    sensitivityChanged_.Reset();
    joystickSizeChanged_.Reset();
    // The screen can go away without a Close operation; a flag left set would then keep the player
    // from moving.
    GameSettings::SetSettingsOpen(false);
}

// The flag is written even when the panel is null, so closing with no panel assigned still clears
// it.
void SettingsUI::ShowPanel(GameObject* panel, bool open) {
    if (panel) panel->SetActive(open);
    GameSettings::SetSettingsOpen(open);
}

void SettingsUI::OpenSettings() {
    ShowPanel(settingsPanel.Get(), true);
}

void SettingsUI::CloseSettings() {
    ShowPanel(settingsPanel.Get(), false);
}

void SettingsUI::SaveAndClose() {
    CloseSettings();
}

void SettingsUI::Open() {
    ShowPanel(root.Get(), true);
}

void SettingsUI::Close() {
    ShowPanel(root.Get(), false);
}

// A missing root takes the closing branch, which clears the open flag instead of setting it with
// nothing on screen. The test reads the object's own active state, the one ShowPanel changes.
void SettingsUI::Toggle() {
    const GameObject* panel = root.Get();
    if (!panel || panel->activeSelf()) {
        Close();
    } else {
        Open();
    }
}

// Without a GameSettings instance the mode counts as swipe, so the dropdown shows option 0.
void SettingsUI::RefreshUIFromSettings() {
    if (Dropdown* d = controlTypeDropdown.Get()) {
        const GameSettings* settings = GameSettings::Instance.Get();
        const ControlMode mode = settings ? settings->currentControl : ControlMode::Swipe;
        d->SetValueWithoutNotify(mode == ControlMode::Swipe ? 0 : 1);
    }
    ApplyControlMode();
}

// The joystick is hidden both in swipe mode and when there is no GameSettings instance.
void SettingsUI::ApplyControlMode() {
    const GameSettings* settings = GameSettings::Instance.Get();
    const bool joystick = settings && settings->currentControl != ControlMode::Swipe;
    LookModeApplier::ApplyNow();
    if (GameObject* stick = lookJoystickUI.Get()) stick->SetActive(joystick);
}

void SettingsUI::ChangeControlType(int val) {
    if (GameSettings* settings = GameSettings::Instance.Get())
        settings->SetControlMode(val > 0 ? ControlMode::Joystick : ControlMode::Swipe, true, true);
    ApplyControlMode();
}

// The same clamped number goes to storage and to the motor, so the two agree: 7 becomes 5 in both.
// Without a GameSettings instance the preference is written directly, under the key OnEnable
// reads.
void SettingsUI::ChangeSensitivity(float val) {
    const float sens = GameSettings::ClampSensitivity(val);
    if (GameSettings* settings = GameSettings::Instance.Get()) {
        settings->SetSensitivity(sens, true, false);
    } else {
        Prefs::SetFloat(PREF_SENS, sens);
        Prefs::Save();
    }
    if (PlayerLookMotor* motor = FindObjectOfType<PlayerLookMotor>()) motor->SetSensitivity(sens);
}

// Uses the key OnEnable reads, so the slider comes back where it was left.
void SettingsUI::UpdateJoystickScale(float val) {
    Prefs::SetFloat(PREF_JOY_SCALE, val);
    Prefs::Save();
}
