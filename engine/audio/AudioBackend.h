// AudioBackend: what the audio system needs from a sound library, as one small interface with three
// implementations chosen once at start (engine/audio/AudioSystem.h picks):
//   OpenAlBackend on a device    the sound card; mixes on its own thread in real time
//   OpenAlBackend on loopback    the same mixer rendering into memory, one engine frame at a time
//   NullAudioBackend             no OpenAL at all: nothing is heard, but playheads still advance
//
// A voice plays one clip at a time. Game code never sees voices; AudioSource owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

// Everything about a voice that may change while it plays. The audio system recomputes it each
// frame; backends skip what did not change.
struct VoiceParams {
    float gain = 1;   // linear, after volume, mixer groups and distance
    float pitch = 1;  // playback-rate factor, > 0
    // Direction of the sound in listener space, in the world's axes (X right, Y up, Z forward);
    // only the direction counts. Zero: centred on the listener (a 2D sound).
    Vec3 position{0.0f};
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

enum class VoiceState : int32_t { Stopped = 0, Playing = 1, Paused = 2 };

class AudioBackend {
public:
    using VoiceId = uint32_t;  // 0 = no voice

    virtual ~AudioBackend() = default;
    // "device", "loopback" or "null".
    virtual const char* Name() const = 0;

    // A new stopped voice; 0 when the library has none left (the sound is then skipped).
    virtual VoiceId CreateVoice() = 0;
    // Stops the voice and gives it back. Unknown ids are ignored.
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Starts `clip` on the voice from `offsetSeconds` into it. The voice keeps the clip alive until
    // it plays another or is destroyed.
    virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                      double offsetSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip (0 when stopped).
    virtual double Offset(VoiceId voice) const = 0;
    virtual void SetOffset(VoiceId voice, double seconds) = 0;

    // One engine frame of `realSeconds`: the loopback renders exactly that much audio (carrying the
    // fraction of a sample frame over to the next call), the null backend advances its playheads,
    // a device does nothing (it mixes on its own).
    virtual void Render(double realSeconds) = 0;

    // Loopback only: the rendered format, and a sink that every rendered sample is appended to
    // (interleaved float, OutputChannels() per frame). Others report 0 and ignore the sink.
    virtual int OutputSampleRate() const { return 0; }
    virtual int OutputChannels() const { return 0; }
    virtual void SetCaptureSink(std::vector<float>* /*sink*/) {}
};

}  // namespace engine
