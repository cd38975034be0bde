// SoundManager: the bank-driven sound service. Plays interface and effect sounds of a SoundBank from
// two fixed pools (2D and 3D), music on two sources with a real-time cross-fade, ducks the music
// parameter when an effect plays, and keeps four volumes (master, music, effects, interface) as
// mixer decibels and stored linear values. Independent of AudioManager: its own sources, keys and
// parameters. A single instance that survives scene changes, reached as SoundManager::I:
//
//   SoundManager::PlayUI("ui_click");          // every static operation does nothing without I
//   SoundManager::SetMusic(0.5f);              // -6.02 dB on "MusicVol", 0.5 stored as "vol_music"
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/Audio/SoundBank.h"

class SoundManager : public engine::Behaviour {
public:
    static engine::Ref<SoundManager> I;

    // Exposed mixer parameters (dB) and stored keys (linear 0..1, default 1).
    static constexpr const char* P_Master = "MasterVol";
    static constexpr const char* P_Music = "MusicVol";
    static constexpr const char* P_SFX = "SFXVol";
    static constexpr const char* P_UI = "UIVol";
    static constexpr const char* K_Master = "vol_master";
    static constexpr const char* K_Music = "vol_music";
    static constexpr const char* K_SFX = "vol_sfx";
    static constexpr const char* K_UI = "vol_ui";

    // Designer settings.
    engine::AssetRef<SoundBank> bank;
    engine::AssetRef<engine::AudioMixer> mixer;
    engine::AudioMixerGroup mixerSFX, mixerUI, mixerMusic;
    int sfxPoolSize = 16;
    int spatialPoolSize = 8;
    float defaultMusicFade = 0.8f;  // seconds, real time; used for a negative fade
    bool duckMusic = true;
    float duckAmountDb = -10;  // dB
    float duckAttack = 0.05f;  // seconds, real time
    float duckRelease = 0.4f;  // seconds, real time
    std::string defaultClickKey = "click";
    std::string defaultMusicKey = "bg_main";

    static void PlayUI(std::string_view key, float vol = 1);
    static void PlaySFX(std::string_view key, float vol = 1);
    static void PlayAt(std::string_view key, const engine::Vec3& position, float vol = 1);
    // Cross-fades to a random clip of the entry; a negative fade means defaultMusicFade.
    static void PlayMusic(std::string_view key, float fade = -1);
    static void StopMusic(float fade = 0.4f);
    static void SetMaster(float linear);
    static void SetMusic(float linear);
    static void SetSFX(float linear);
    static void SetUI(float linear);
    // The mixer parameter's current value as linear 10^(dB/20); 1 without a mixer or service.
    static float GetMaster();
    static float GetMusic();
    static float GetSFX();
    static float GetUI();
    static float LinearToDb(float v);
    static float DbToLinear(float db);

    // For designer event lists.
    void OnUIButtonClick();
    void OnUIButtonSFX();
    void OnUIButtonMusic();
    void OnUIButtonStopMusic();
    void sescal(std::string_view ses);
    // Slider bindings (designer operations "SetMaster", "SetMusic", "SetSFX", "SetUI").
    void UI_SetMaster(float linear);
    void UI_SetMusic(float linear);
    void UI_SetSFX(float linear);
    void UI_SetUI(float linear);

    // State, for tests.
    const std::vector<engine::Ref<engine::AudioSource>>& sfxPool() const { return sfxPool_; }
    const std::vector<engine::Ref<engine::AudioSource>>& spatialPool() const { return spatialPool_; }
    engine::AudioSource* musicA() const { return musicA_.Get(); }
    engine::AudioSource* musicB() const { return musicB_.Get(); }
    bool musicUsingA() const { return musicUsingA_; }
    int PlayingCount(std::string_view key) const;
    bool IsDucking() const;

    void Awake() override;
    void OnDisable() override;

private:
    enum class Kind { UI, Effect, Spatial };
    void Play(std::string_view key, float vol, Kind kind, const engine::Vec3& position);
    [[nodiscard]] bool CanPlayByRules(const std::string& key, const SoundBank::Entry& entry) const;
    void StartMusic(std::string_view key, float fade);
    void StopMusicNow(float fade);
    // End a running cross-fade or fade-out where it stands, leaving every volume as it is; false
    // when none was running.
    bool HaltCrossFade();
    bool HaltStopFade();
    void WriteMusicDb(float db);
    void ApplyVolume(const char* parameter, const char* prefsKey, float linear);
    float ReadVolume(const char* parameter) const;
    void StartDuck();
    engine::AudioSource* MakeSource(engine::GameObject& on, float spatialBlend);
    engine::Task CoRelease(std::string key);
    engine::Task CoCrossFade(engine::Ref<engine::AudioSource> from, engine::Ref<engine::AudioSource> to,
                             float fade, float fromStart);
    engine::Task CoStopMusic(engine::Ref<engine::AudioSource> first, engine::Ref<engine::AudioSource> second,
                             float fade);
    engine::Task CoDuck();

    std::vector<engine::Ref<engine::AudioSource>> sfxPool_;
    std::vector<engine::Ref<engine::AudioSource>> spatialPool_;
    engine::Ref<engine::AudioSource> musicA_, musicB_;
    bool musicUsingA_ = true;
    std::unordered_map<std::string, double> lastPlay_;  // key -> real time of its last play
    std::unordered_map<std::string, int> playingCounts_;
    engine::TaskHandle crossFade_, stopFade_, duck_;
    engine::Ref<engine::AudioSource> crossFrom_, crossTo_;
    engine::Ref<engine::AudioSource> stopping_[2];  // the tracks a running fade-out takes down
    float duckBaseDb_ = 0;                          // "MusicVol" the running duck returns to
    bool ducked_ = false;                           // "MusicVol" is below its base because of a duck
    engine::Subscription sceneChanged_;
};
