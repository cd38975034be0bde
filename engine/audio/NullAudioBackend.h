// NullAudioBackend: the silent backend for when OpenAL cannot start at all. Nothing is mixed, but
// every voice keeps its playhead (advanced by Render at the voice's pitch), so one-shots still end
// when their clips would and game code sees the same isPlaying and time as with sound.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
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

private:
    struct Voice {
        bool inUse = false;
        VoiceState state = VoiceState::Stopped;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double offset = 0;  // seconds into the clip
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;  // id = index + 1
    std::vector<VoiceId> free_;
};

}  // namespace engine
