// SettingsUI: the look-control settings panel: swipe or joystick look (a dropdown), the look
// sensitivity (0.1..5) and the look joystick's size (sliders), and the panel's open state, which
// stops player movement and swipe look while it is shown (GameSettings::isSettingsOpen). Every
// change is stored at once. The widgets show the stored values each time the component is enabled.
//
// Two pairs of open/close operations drive two alternative panel objects: OpenSettings /
// CloseSettings show and hide `settingsPanel`, Open / Close / Toggle show and hide `root`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Dropdown;
class GameObject;
class Slider;
}  // namespace engine

class SettingsUI : public engine::Behaviour {
public:
    static constexpr const char* PREF_JOY_SCALE = "joystickScale";
    static constexpr const char* PREF_SENS = "look_sens";

    engine::Ref<engine::Dropdown> controlTypeDropdown;  // option 0 swipe, 1 joystick
    engine::Ref<engine::Slider> sensitivitySlider;      // 0.1..5
    engine::Ref<engine::Slider> joystickSizeSlider;     // the look joystick's scale
    engine::Ref<engine::GameObject> lookJoystickUI;     // shown in joystick look mode only
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> root;
    // Kept for designers; nothing reads them.
    engine::Ref<engine::GameObject> swipeLookObject;
    engine::Ref<engine::GameObject> joystickLookObject;

    void OnEnable() override;
    void OnDisable() override;

    void OpenSettings();
    void CloseSettings();
    // Closes; every change was stored when it was made.
    void SaveAndClose();
    void Open();
    void Close();
    // Close() when `root` is missing or shown, else Open().
    void Toggle();

    // Dropdown handler: 0 swipe, above 0 joystick; stored and applied.
    void ChangeControlType(int val);
    // Slider handler: clamped to 0.1..5, stored, and given to the first look motor.
    void ChangeSensitivity(float val);
    // Slider handler: stored as given.
    void UpdateJoystickScale(float val);
    // Shows the current look mode in the dropdown (without raising it) and applies it.
    void RefreshUIFromSettings();

private:
    void ApplyControlMode();
    void ShowPanel(engine::GameObject* panel, bool open);

    engine::Subscription controlChanged_;
    engine::Subscription sensitivityChanged_;
    engine::Subscription joystickSizeChanged_;
};
