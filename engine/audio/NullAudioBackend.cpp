/*
 * Simulates voices as playheads without producing sound. Play sets a voice's clip, settings and
 * offset, Render moves the playing ones forward by real time and decides when they loop or stop,
 * and State and Offset report the outcome. Ids are looked up through Find, so calls with a stale
 * or zero id do nothing or report a stopped voice.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].inUse) return nullptr;
    return &voices_[voice - 1];
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].inUse) return nullptr;
    return &voices_[voice - 1];
}

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
    VoiceId id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        voices_.emplace_back();
        id = static_cast<VoiceId>(voices_.size());
    }
    // A reused slot starts from defaults, with nothing left of its former sound.
    voices_[id - 1] = Voice{};
    voices_[id - 1].inUse = true;
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    // Find rejects a voice already destroyed, so an id cannot enter the free list twice and be
    // handed to two sounds.
    if (Voice* v = Find(voice)) {
        *v = Voice{};
        free_.push_back(voice);
    }
}

void NullAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                            const VoiceParams& params, double offsetSeconds) {
    Voice* v = Find(voice);
    if (!v) return;
    v->clip = clip;
    v->params = params;
    v->offset = offsetSeconds > 0 ? offsetSeconds : 0;
    // Starting at or past the end counts as finished: a 2 s clip played from 2 s is Stopped at
    // once.
    v->state = clip && v->offset < clip->length() ? VoiceState::Playing : VoiceState::Stopped;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0;
    }
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    // A stopped voice stays stopped, so unpausing cannot revive a sound that has ended.
    if (!v || v->state == VoiceState::Stopped) return;
    v->state = paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) v->params = params;
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

double NullAudioBackend::Offset(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->state != VoiceState::Stopped ? v->offset : 0.0;
}

void NullAudioBackend::SetOffset(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // An offset equal to the length is allowed; the next Render of a playing voice then wraps or
    // stops it.
    v->offset = seconds > 0 ? std::fmin(seconds, v->clip->length()) : 0;
}

void NullAudioBackend::Render(double realSeconds) {
    for (Voice& v : voices_) {
        if (!v.inUse || v.state != VoiceState::Playing || !v.clip) continue;
        const double length = v.clip->length();
        // A pitch of zero or below holds the playhead still instead of running it backwards.
        v.offset += realSeconds * (v.params.pitch > 0 ? v.params.pitch : 0);
        if (v.offset < length) continue;
        if (v.params.loop && length > 0) {
            // The remainder keeps the overshoot, even over several loops: a 2 s clip at 1.9 s,
            // moved 0.1 s at pitch 2, reaches 2.1 and continues at 0.1. The length test above
            // avoids fmod by zero.
            v.offset = std::fmod(v.offset, length);
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0;
        }
    }
}

}  // namespace engine
