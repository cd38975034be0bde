/*
 * Turns linear volumes into mixer decibels and quality indices into levels, and keeps both in the
 * preferences store. Awake settles which instance stays, and Start then applies what is stored.
 * The volume setters clamp the input, set the mixer, then store and save the linear value; reading
 * back clamps again, since the store may hold a broken number. Muting touches the mixer alone, so
 * the stored volume is there to return to.
 */
#include "foundation/GameSettings/SettingsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/render/QualitySettings.h"

using namespace engine;

Ref<SettingsManager> SettingsManager::Instance;

ENGINE_COMPONENT(SettingsManager) {
    type.Field("audioMixer", &SettingsManager::audioMixer);
    type.Field("musicParam", &SettingsManager::musicParam);
    type.Field("sfxParam", &SettingsManager::sfxParam);
    type.Field("defaultMusic", &SettingsManager::defaultMusic);
    type.Field("defaultSfx", &SettingsManager::defaultSfx);
    type.Operation("SetMusicVolume", &SettingsManager::SetMusicVolume);
    type.Operation("SetSfxVolume", &SettingsManager::SetSfxVolume);
    type.Operation("ApplySavedSettings", &SettingsManager::ApplySavedSettings);
    type.Operation("SetGraphicsQuality", &SettingsManager::SetGraphicsQuality);
    type.Operation("MuteMusic", &SettingsManager::MuteMusic);
    type.Operation("MuteSfx", &SettingsManager::MuteSfx);
}

namespace {

// A linear volume as stored: NaN (a broken record) reads as `fallback`, the rest is held to 0..1.
float Clamp01Or(float v, float fallback) {
    // The fallback is clamped too, because it comes from a designer's field: a default of 1.5
    // counts as 1.
    return std::isnan(v) ? math::Clamp01(fallback) : math::Clamp01(v);
}

}  // namespace

float SettingsManager::LinearToDb(float v) {
    // The floor avoids log10(0), which is minus infinity, and meets the curve without a jump, as
    // 20 log10(0.0001) is -80. The default 0.75 gives about -2.5 dB.
    return v <= 0.0001f ? -80.0f : 20.0f * std::log10(v);
}

int SettingsManager::ClampQualityIndex(int index) {
    const int count = QualitySettings::levelCount();
    // With no levels the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With four levels, 9 becomes 3.
    return count > 0 ? std::clamp(index, 0, count - 1) : 0;
}

void SettingsManager::Awake() {
    if (SettingsManager* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());
}

void SettingsManager::Start() {
    // A duplicate that Awake turned away must not apply its own parameter names and defaults.
    if (Instance.Get() != this) return;
    ApplySavedSettings();
}

// Failure is logged and not returned, so a volume setter stores its value even when the mixer took
// none.
void SettingsManager::SetMixerDb(std::string_view param, float db) {
    AudioMixer* mixer = audioMixer.Get();
    if (!mixer) {
        Log::Error("[Settings] AudioMixer atanmadı!");
        return;
    }
    if (!mixer->SetFloat(param, db))
        Log::Error("[Settings] Exposed param bulunamadı: '" + std::string(param) +
                   "'. Mixer’daki adıyla birebir aynı mı?");
}

void SettingsManager::SetMusicVolume(float linear01) {
    const float v = Clamp01Or(linear01, defaultMusic);
    SetMixerDb(musicParam, LinearToDb(v));
    Prefs::SetFloat(MUSIC_KEY, v);
    Prefs::Save();
}

void SettingsManager::SetSfxVolume(float linear01) {
    const float v = Clamp01Or(linear01, defaultSfx);
    SetMixerDb(sfxParam, LinearToDb(v));
    Prefs::SetFloat(SFX_KEY, v);
    Prefs::Save();
}

float SettingsManager::GetSavedMusic01() const {
    // The default serves twice: for a missing key and for a stored NaN.
    return Clamp01Or(Prefs::GetFloat(MUSIC_KEY, defaultMusic), defaultMusic);
}

float SettingsManager::GetSavedSfx01() const {
    return Clamp01Or(Prefs::GetFloat(SFX_KEY, defaultSfx), defaultSfx);
}

void SettingsManager::ApplySavedSettings() {
    SetMixerDb(musicParam, LinearToDb(GetSavedMusic01()));
    SetMixerDb(sfxParam, LinearToDb(GetSavedSfx01()));
    // Without a stored level the current quality stays.
    if (Prefs::HasKey(GRAPHICS_KEY)) {
        // A stored level the device does not have (another build's table, a broken record) plays
        // at the nearest one; the stored value is left as it is.
        const int stored = Prefs::GetInt(GRAPHICS_KEY, QualitySettings::GetQualityLevel());
        QualitySettings::SetQualityLevel(ClampQualityIndex(stored), true);
    }
}

void SettingsManager::SetGraphicsQuality(int index) {
    const int level = ClampQualityIndex(index);
    QualitySettings::SetQualityLevel(level, true);
    Prefs::SetInt(GRAPHICS_KEY, level);
    Prefs::Save();
}

void SettingsManager::MuteMusic(bool mute) {
    if (mute) {
        SetMixerDb(musicParam, -80.0f);
        return;
    }
    // Stores as well, so unmuting with nothing saved writes the default.
    SetMusicVolume(GetSavedMusic01());
}

void SettingsManager::MuteSfx(bool mute) {
    if (mute) {
        SetMixerDb(sfxParam, -80.0f);
        return;
    }
    SetSfxVolume(GetSavedSfx01());
}
