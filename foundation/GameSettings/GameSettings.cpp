/*
 * Holds the look mode and sensitivity in one surviving instance, copies them to and from the
 * preferences store, and announces changes. Awake loads and applies the stored values; the
 * facade's setters change memory first, then the store, then call ApplyNow, which runs the look
 * applier before it raises OnSettingsApplied. The facade goes through RequireInstance, so even a
 * first read can create the object and raise that event.
 */
#include "foundation/GameSettings/GameSettings.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "player/JoystickController/LookModeApplier.h"

using namespace engine;

Ref<GameSettings> GameSettings::Instance;
bool GameSettings::isSettingsOpen = false;
Event<> GameSettings::OnSettingsApplied;

template <>
struct engine::EnumNames<ControlMode> {
    static const std::vector<std::pair<std::string, ControlMode>>& Get() {
        static const std::vector<std::pair<std::string, ControlMode>> names{
            {"Swipe", ControlMode::Swipe}, {"Joystick", ControlMode::Joystick}};
        return names;
    }
};

ENGINE_COMPONENT(GameSettings) {
    type.Field("currentControl", &GameSettings::currentControl);
    type.Field("lookSens", &GameSettings::lookSens);
    type.Operation("SaveToPrefs", &GameSettings::SaveToPrefs);
    type.Operation("ApplyNow", &GameSettings::ApplyNow);
}

float GameSettings::ClampSensitivity(float sens) {
    // Tested apart because ordered comparisons with NaN are false, so a clamp built on them can
    // let it through.
    if (std::isnan(sens)) return 1.0f;
    return math::Clamp(sens, kMinSensitivity, kMaxSensitivity);
}

void GameSettings::Awake() {
    if (GameSettings* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    // Registered before ApplyNow: a listener that calls the static facade from there must find
    // this instance, or RequireInstance would create another.
    Instance = this;
    DontDestroyOnLoad(&gameObject());
    // Replaces the designer's values even when nothing is stored, giving Swipe and 1.
    LoadFromPrefs(currentControl, lookSens);
    ApplyNow();
}

void GameSettings::SetControlMode(ControlMode mode, bool save, bool apply) {
    currentControl = mode;
    if (save) SaveToPrefs();
    if (apply) ApplyNow();
}

void GameSettings::SetSensitivity(float sens, bool save, bool apply) {
    lookSens = ClampSensitivity(sens);
    if (save) SaveToPrefs();
    if (apply) ApplyNow();
}

void GameSettings::SaveToPrefs() {
    Prefs::SetInt(PREF_CONTROL, static_cast<int32_t>(currentControl));
    Prefs::SetFloat(PREF_SENS, lookSens);
    Prefs::Save();
}

void GameSettings::ApplyNow() {
    // The applier of the loaded scenes, also one that has never woken (inactive since load).
    LookModeApplier::ApplyNow();
    if (OnSettingsApplied.HasSubscribers()) OnSettingsApplied.Raise();
}

void GameSettings::LoadFromPrefs(ControlMode& mode, float& sens) {
    // A positive number reads as Joystick and the rest as Swipe, so a stored 7 or -3 still yields
    // a valid mode.
    mode = Prefs::GetInt(PREF_CONTROL, 0) > 0 ? ControlMode::Joystick : ControlMode::Swipe;
    sens = ClampSensitivity(Prefs::GetFloat(PREF_SENS, 1.0f));
}

GameSettings& GameSettings::RequireInstance() {
    if (GameSettings* existing = Instance.Get()) return *existing;
    GameObject* go = GameObject::Create("GameSettings(Auto)");
    // Awake runs inside AddComponent: the new instance registers, loads and applies there.
    return *go->AddComponent<GameSettings>();
}

LookControlType GameSettings::lookControl() {
    return ToLookControlType(RequireInstance().currentControl);
}

void GameSettings::SetLookControl(LookControlType type) {
    // When this creates the instance, its Awake first applies the stored mode; the new one is
    // saved and applied after that.
    GameSettings& s = RequireInstance();
    s.currentControl = ToControlMode(type);
    s.SaveToPrefs();
    s.ApplyNow();
}

float GameSettings::lookSensitivity() {
    return RequireInstance().lookSens;
}

void GameSettings::SetLookSensitivity(float sens) {
    GameSettings& s = RequireInstance();
    s.lookSens = ClampSensitivity(sens);
    s.SaveToPrefs();
    s.ApplyNow();
}

void GameSettings::LoadSettings() {
    GameSettings& s = RequireInstance();
    // Drops values that were set with save off.
    LoadFromPrefs(s.currentControl, s.lookSens);
    s.ApplyNow();
}

void GameSettings::SaveSettings() {
    RequireInstance().SaveToPrefs();
}
