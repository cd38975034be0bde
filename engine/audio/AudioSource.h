// AudioSource: plays clips from its object's position. 2D sounds (spatialBlend 0) are heard the same
// wherever the listener is; 3D sounds (1) fade with distance by the roll-off and pan to their side.
//
//   auto* src = go->AddComponent<AudioSource>();
//   src->clip = AssetRef<AudioClip>::Load("Audio/door_open");
//   src->spatialBlend = 1;
//   src->Play();                          // restarts the clip from its beginning
//   src->PlayOneShot(otherClip, 0.5f);    // layered over whatever plays, with the same settings
//   AudioSource::PlayClipAtPoint(clip, position, 1);   // a temporary object, gone when the clip ends
//
// Field changes take effect at the next audio step (frame step 8) and apply to sounds already
// playing. A disabled source or one on an inactive object is silent: disabling stops its sounds,
// and enabling it again plays its clip when playOnAwake is set.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/RolloffCurve.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    // Designer fields.
    AssetRef<AudioClip> clip;
    float volume = 1;   // linear, 0..1
    float pitch = 1;    // playback-rate factor (2 = an octave up and twice as fast)
    bool loop = false;  // the main clip only; one-shots never loop
    bool playOnAwake = true;
    float spatialBlend = 0;   // 0 = 2D .. 1 = 3D
    float minDistance = 1;    // metres: full volume up to here
    float maxDistance = 500;  // metres: see RolloffCurve.h for what each mode does at this distance
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    // Custom mode: gain over distance / maxDistance.
    RolloffCurve customRolloffCurve = RolloffCurve::LinearFade();
    AudioMixerGroup outputAudioMixerGroup;
    bool mute = false;

    // Plays `clip` from its start (restarting it when it plays). Nothing without a clip, or while
    // the source is disabled or its object inactive.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once over whatever plays, at volume x volumeScale; Stop ends it too.
    void PlayOneShot(const AssetRef<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    // True while the clip or a one-shot plays (false while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip (0 when stopped).
    float time() const;
    void SetTime(float seconds);

    // Plays a clip in 3D at `position` on a new object ("One shot audio") that destroys itself when
    // the clip ends (in engine time on the loopback device). Null without a clip or audio system.
    static AudioSource* PlayClipAtPoint(const AssetRef<AudioClip>& clip, const Vec3& position,
                                        float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioBackend::VoiceId voice = 0;
        float volumeScale = 1;
    };
    void ReleaseVoices();

    AudioBackend::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    int registeredIndex_ = -1;  // place in the audio system's list while enabled
};

}  // namespace engine
