// OpenAlBackend: voices on OpenAL Soft, either on the sound card or on the loopback device
// (ALC_SOFT_loopback), which mixes into memory only when asked: Render(seconds) produces exactly
// that much audio, so playback runs in step with the engine's clock and is identical run to run.
//
// Distance attenuation is not OpenAL's: the audio system computes each voice's gain itself (for the
// three roll-off modes and the 2D/3D blend) and hands over a listener-relative direction, which
// this backend turns into OpenAL's right-handed axes (Z points backwards there, so z is negated).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // The default sound card; null when there is none (then the game runs silent).
    static std::unique_ptr<OpenAlBackend> OpenDevice();
    // The loopback device at `sampleRate` Hz, stereo float; null when OpenAL cannot provide one.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate = 48000);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* Name() const override { return loopback_ ? "loopback" : "device"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
              double offsetSeconds) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    VoiceState State(VoiceId voice) const override;
    double Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, double seconds) override;
    void Render(double realSeconds) override;
    int OutputSampleRate() const override { return loopback_ ? sampleRate_ : 0; }
    int OutputChannels() const override { return loopback_ ? 2 : 0; }
    void SetCaptureSink(std::vector<float>* sink) override { sink_ = sink; }

    // OpenAL's axes from the world's: X right, Y up, and Z forward becomes -Z.
    static Vec3 ToOpenAl(const Vec3& worldAxes) { return {worldAxes.x, worldAxes.y, -worldAxes.z}; }

    // Only the two Open functions make backends.
    struct PrivateTag {};
    explicit OpenAlBackend(PrivateTag) {}

private:
    bool InitContext(const int* attributes);
    void ApplyParams(unsigned source, const VoiceParams& params, const VoiceParams* previous);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void PurgeUnusedBuffers();

    struct Voice {
        unsigned source = 0;  // OpenAL source name
        bool inUse = false;
        VoiceParams params;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        unsigned name = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    bool floatBuffers_ = false;
    int sampleRate_ = 48000;
    void (*renderSamples_)(ALCdevice_struct*, void*, int) = nullptr;
    double pendingFrames_ = 0;  // fraction of a frame carried between Render calls
    std::vector<float> scratch_;
    std::vector<float>* sink_ = nullptr;
    std::vector<Voice> voices_;  // id = index + 1
    std::vector<VoiceId> free_;
    std::unordered_map<uint64_t, Buffer> buffers_;  // by clip serial
    bool outOfVoicesLogged_ = false;
};

}  // namespace engine
