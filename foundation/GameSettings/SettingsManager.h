// SettingsManager: the player's music and effects volumes and the graphics quality level, kept in
// the preferences store and applied at once: the volumes as decibels on two exposed parameters of
// the audio mixer ("Music" and "SFX"), the quality through engine QualitySettings. A single
// instance for the whole process (the first one wins) that applies the stored values at scene start.
//
//   SettingsManager::Instance->SetMusicVolume(0.5f);   // -6.02 dB on "Music", stored, saved
//
// Volumes are linear 0..1; the quality is a level index, always clamped to the levels there are.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"

class SettingsManager : public engine::Behaviour {
public:
    static constexpr const char* MUSIC_KEY = "MusicVolume";
    static constexpr const char* SFX_KEY = "SfxVolume";
    static constexpr const char* GRAPHICS_KEY = "GraphicsQuality";

    static engine::Ref<SettingsManager> Instance;

    engine::AssetRef<engine::AudioMixer> audioMixer;
    std::string musicParam = "Music";  // exposed parameter, dB
    std::string sfxParam = "SFX";      // exposed parameter, dB
    float defaultMusic = 0.75f;        // linear, when nothing is stored
    float defaultSfx = 0.75f;

    void Awake() override;
    void Start() override;

    // Clamps to 0..1, sets the parameter, stores the value and saves the store.
    void SetMusicVolume(float linear01);
    void SetSfxVolume(float linear01);
    // The stored volume (clamped to 0..1), or the default.
    float GetSavedMusic01() const;
    float GetSavedSfx01() const;
    // Both parameters from the stored volumes; the stored quality level, when there is one.
    void ApplySavedSettings();
    // Switches to the level (clamped), applying expensive changes, stores it and saves.
    void SetGraphicsQuality(int index);
    // True: the parameter goes to -80 dB and nothing is stored. False: the stored volume is applied
    // and stored again.
    void MuteMusic(bool mute);
    void MuteSfx(bool mute);

    // -80 dB for 0.0001 or below, else 20 log10(v).
    static float LinearToDb(float v);
    // A quality level index within the levels there are (0 when there are none).
    static int ClampQualityIndex(int index);

private:
    void SetMixerDb(std::string_view param, float db);
};
