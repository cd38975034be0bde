// AudioManager: the game's keyed audio service. Gameplay names sounds by key ("ui_click",
// "door_lock", "step_concrete"); the service looks the key up in the sound library, takes a source
// from its pool, routes it to a mixer group, places it in 2D or 3D and takes it back when done.
// It also plays music on two sources with a cross-fade (game time), fades music out (real time),
// hands looping sources to callers until they give them back, and ducks the music group through
// the mixer parameter "MusicVolDuck". A single instance that survives scene changes:
//
//   if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxAt("door_open", pos);
//   AudioHandle loop = audio->PlayAmbience("valve_turn_loop", pos);   // the caller's until...
//   audio->StopAndRelease(loop);                                      // ...it gives it back
//
// A missing key logs "[Audio] key not found/empty: <key>" and plays nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RolloffCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioHandle.h"

class SoundLibrary;

class AudioManager : public engine::Behaviour {
public:
    // Chooses the output group only; any category can play any key.
    enum class Category : int32_t { UI = 0, SFX = 1, Footstep = 2, Enemy = 3, Ambience = 4, Music = 5 };

    // One sound library entry. Entries without a key or a clip are ignored.
    struct AudioDef {
        std::string key;
        engine::AssetRef<engine::AudioClip> clip;
        float volume = 1;  // linear; 0 or below plays at 1
        float pitch = 1;
        bool spatial = false;    // 3D even when the caller asks for 2D
        float spatialBlend = 1;  // 3D share; a 3D play uses at least 0.9
        bool loop = false;       // only where the operation allows looping
        engine::AudioMixerGroup groupOverride;

        static void Reflect(engine::StructBuilder<AudioDef>& s);
    };

    static engine::Ref<AudioManager> Instance;

    // Designer settings.
    engine::AssetRef<engine::AudioMixer> mixer;  // whose "MusicVolDuck" the ducking drives
    engine::AudioMixerGroup uiGroup, sfxGroup, musicGroup, ambienceGroup;
    int poolSize = 16;              // sources made at creation; the pool grows when they run out
    float defaultMinDistance = 1;   // metres, every 3D play
    float defaultMaxDistance = 25;  // metres, every 3D play
    // Gain over distance / defaultMaxDistance for every 3D play.
    engine::RolloffCurve defaultRolloff = engine::RolloffCurve::LinearFade();
    // Content-delivered entries: each of its lists is walked just before the list of the same name
    // below, so entries set on the component win over the library's.
    engine::AssetRef<SoundLibrary> library;
    std::vector<AudioDef> ui, sfx, footsteps, enemy, ambience, music;

    void PlayUI(std::string_view key);
    void PlaySfx(std::string_view key);
    void PlaySfxAt(std::string_view key, const engine::Vec3& position, engine::Transform* follow = nullptr);
    void PlayFootstep(std::string_view key, const engine::Vec3& position);
    void PlayEnemy(std::string_view key, const engine::Vec3& position);
    // A source that loops when the entry does; the caller's until StopAndRelease.
    AudioHandle PlayAmbience(std::string_view key, const engine::Vec3& position);
    // As PlaySfx, and ducks the music for 0.35 s of game time.
    void PlaySfxDuck(std::string_view key);
    AudioHandle PlayByKey(std::string_view key, Category category, const engine::Vec3& position,
                          engine::Transform* follow, bool force3D = false, bool allowLoop = false);
    // Stops a handed-out source and takes it back. A stale or empty handle is ignored.
    void StopAndRelease(const AudioHandle& handle);
    // The source a handle names while it is still that hand-out; null once it was taken back.
    engine::AudioSource* Resolve(const AudioHandle& handle) const;

    // Cross-fades (game time, `crossfade` seconds) to the key's clip, or cuts over when nothing plays.
    void PlayMusic(std::string_view key, float crossfade = 1.5f);
    // Fades both music sources out over `fadeOut` seconds of real time, then stops them.
    void StopMusic(float fadeOut = 0.8f);

    // State, for tests and debugging.
    engine::AudioSource* musicA() const { return musicA_.Get(); }
    engine::AudioSource* musicB() const { return musicB_.Get(); }
    bool musicCrossing() const { return musicCrossing_; }
    float duckAmount() const { return duckAmount_; }
    float duckTimer() const { return duckTimer_; }
    int idleSourceCount() const { return static_cast<int>(pool_.size()); }
    int pooledSourceCount() const;
    int activeOneShotCount() const { return static_cast<int>(activeOneShots_.size()); }
    const AudioDef* FindDef(std::string_view key) const;
    engine::Transform* worldRoot() const { return worldRoot_.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class SlotState : uint8_t { Idle, OneShot, Loop, Dead };
    struct Slot {
        engine::Ref<engine::AudioSource> source;
        uint32_t generation = 1;
        SlotState state = SlotState::Idle;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    void BuildLibrary();
    int CreatePooledSource();
    int TakeSource();
    void Release(int slot);
    engine::AudioMixerGroup GroupFor(const AudioDef& def, Category category) const;
    void ApplyDuck();
    void CancelStopFade();
    engine::Task CoStopMusic(float fadeOut);
    engine::AudioSource* CreateMusicSource(const char* name);

    std::unordered_map<std::string, AudioDef, KeyHash, std::equal_to<>> dict_;
    std::vector<Slot> slots_;
    std::deque<int> pool_;             // idle slots, oldest first
    std::vector<int> activeOneShots_;  // slots playing non-looping sounds
    std::vector<int> recycleScratch_;  // reused by every frame's recycling
    engine::Ref<engine::Transform> worldRoot_;
    engine::Ref<engine::AudioSource> musicA_, musicB_;
    engine::Ref<engine::AudioSource> musicFrom_, musicTo_;
    float musicFromStart_ = 1;  // volume the fading-out track starts from (1 unless a fade-out was cut short)
    float musicCrossTime_ = 0;  // game seconds into the cross-fade
    float musicCrossDur_ = 0;
    bool musicCrossing_ = false;
    float duckAmount_ = 0;  // 0..1; 1 = music at full level
    float duckTimer_ = 0;   // game seconds of ducking left
    engine::TaskHandle stopFade_;
    bool duckParameterMissingLogged_ = false;
};
