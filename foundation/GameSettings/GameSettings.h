// GameSettings: the player's look settings for the whole process — swipe or joystick look, and the
// look sensitivity — loaded from and saved to the preferences store; plus the process-wide flag
// `isSettingsOpen` that stops movement and swipe look while a settings screen is shown.
// A single instance that survives scene changes; the static facade creates one on demand
// ("GameSettings(Auto)"), so readers never find it missing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "foundation/GameSettings/ControlMode.h"

class GameSettings : public engine::Behaviour {
public:
    static constexpr const char* PREF_CONTROL = "control_mode";
    static constexpr const char* PREF_SENS = "look_sens";
    // The stored look-joystick size; written by the settings screen, read by the resizable joystick.
    static constexpr const char* PREF_JOY_UI = "joystickScale";
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 5.0f;

    static engine::Ref<GameSettings> Instance;
    static bool isSettingsOpen;
    static engine::Event<> OnSettingsApplied;

    ControlMode currentControl = ControlMode::Swipe;
    float lookSens = 1.0f;

    void Awake() override;

    ControlMode CurrentControl() const { return currentControl; }
    float LookSensitivity() const { return lookSens; }
    // Holds `mode` as given (no range check), then saves and applies when asked.
    void SetControlMode(ControlMode mode, bool save = true, bool apply = true);
    // Holds `sens` clamped to [0.1, 5], then saves and applies when asked.
    void SetSensitivity(float sens, bool save = true, bool apply = true);
    // Writes "control_mode" then "look_sens" and flushes the store.
    void SaveToPrefs();
    void ApplyNow();
    static void LoadFromPrefs(ControlMode& mode, float& sens);

    // The static facade: each of these (but isSettingsOpen) creates the service when none exists.
    static GameSettings& RequireInstance();
    static LookControlType lookControl();
    static void SetLookControl(LookControlType type);
    static float lookSensitivity();
    static void SetLookSensitivity(float sens);
    static void LoadSettings();
    static void SaveSettings();
    static void SetSettingsOpen(bool open) { isSettingsOpen = open; }

    // A sensitivity as the service holds it: clamped to [0.1, 5]; NaN becomes the default 1.
    static float ClampSensitivity(float sens);
};
