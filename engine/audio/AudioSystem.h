// AudioSystem: the engine's sound service (frame step 8). It owns the backend, chosen once when the
// engine starts:
//   EngineOptions::audioOutput true   the sound card; when none opens, the null backend (silent)
//   EngineOptions::audioOutput false  OpenAL Soft's loopback device: the real mixer renders exactly
//                                     each frame's real delta of samples (48 kHz stereo float) into
//                                     memory, so sounds end on engine time and tests can listen
//   OpenAL fails entirely             the null backend: silent, playheads still advance
// Each frame it places every playing source relative to the active listener, applies volume, mixer
// group, mute, roll-off and the 2D/3D blend, then renders.
//
// The 2D/3D blend (spatialBlend b), which OpenAL lacks, is one voice per sound: its gain is
// (1 - b) + b x roll-off, and its direction is the listener's front turned by b towards the source
// (b = 0 sits centred on the listener, b = 1 pans fully). The game uses 0 or 1 almost always.
//
//   AudioSystem* audio = AudioSystem::Instance();
//   audio->SetCaptureEnabled(true);           // tests: keep what the loopback renders
//   engine.StepFrames(30, 1 / 60.f);
//   const std::vector<float>& heard = audio->CapturedOutput();   // interleaved L, R
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// One started sound, for tests that check what the player would hear.
struct AudioPlayRecord {
    std::shared_ptr<const AudioClip> clip;
    Vec3 position{0.0f};  // world position of the source when it started
    float spatialBlend = 0;
    double realtime = 0;  // seconds since start-up
};

class AudioSystem final : public System {
public:
    explicit AudioSystem(const EngineOptions& options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The running engine's audio system; null when no engine runs.
    static AudioSystem* Instance();

    const char* Name() const override { return "Audio"; }
    void OnAudio() override;

    AudioBackend& backend() { return *backend_; }
    // "device", "loopback" or "null".
    const char* BackendName() const { return backend_->Name(); }

    // Loopback output, for tests: every sample rendered while capturing is enabled, interleaved,
    // OutputChannels() per frame at OutputSampleRate() Hz. Empty on the other backends.
    void SetCaptureEnabled(bool enabled);
    const std::vector<float>& CapturedOutput() const { return captured_; }
    void ClearCapturedOutput() { captured_.clear(); }
    int OutputSampleRate() const { return backend_->OutputSampleRate(); }
    int OutputChannels() const { return backend_->OutputChannels(); }

    // The last sounds started (at most 256, oldest first), whatever the backend.
    std::vector<AudioPlayRecord> RecentPlays() const;
    void ClearRecentPlays();

    // The listener the mix is heard through: the most recently enabled one. Null: the world origin.
    AudioListener* activeListener() const;

private:
    friend class AudioSource;
    friend class AudioListener;
    struct ListenerFrame {
        Vec3 position{0.0f};
        Quat inverseRotation{1, 0, 0, 0};
    };
    ListenerFrame CurrentListener() const;
    VoiceParams MixFor(const AudioSource& source, const ListenerFrame& listener, float volumeScale,
                       bool loop) const;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    void DestroyWhenFinished(AudioSource& source);
    void RecordPlay(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;  // enabled sources; each knows its index
    std::vector<AudioListener*> listeners_;
    std::vector<Ref<AudioSource>> temporary_;  // PlayClipAtPoint objects, destroyed when silent
    std::vector<float> captured_;
    std::vector<AudioPlayRecord> recent_;  // ring of kRecentPlays
    size_t recentNext_ = 0;
    static constexpr size_t kRecentPlays = 256;
};

}  // namespace engine
