/*
 * Turns the registered sources and listeners into backend voice settings once a frame. OnAudio
 * takes the listener's pose, sends the result of MixFor to each source's main voice and one-shots,
 * and only then renders, so a frame's samples already carry that frame's settings. Voices of ended
 * one-shots are returned before the render and silent temporary objects are destroyed after it.
 * The voice ids live in the sources themselves, whose private fields this code edits directly. A
 * separate ring keeps the latest started sounds.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioSystem* g_audio = nullptr;

// Step 8 of the frame; the number only orders systems that share a step.
ENGINE_SYSTEM(AudioSystem, 800,
              [](const EngineOptions& options) { return std::make_unique<AudioSystem>(options); });

constexpr int kLoopbackRate = 48000;

}  // namespace

AudioSystem::AudioSystem(const EngineOptions& options) {
    if (options.audioOutput) {
        backend_ = OpenAlBackend::OpenDevice();
        if (!backend_) Log::Info("[Audio] no sound device could be opened; the game runs silent");
    } else {
        backend_ = OpenAlBackend::OpenLoopback(kLoopbackRate);
        if (!backend_)
            Log::Warning("[Audio] the OpenAL loopback device is unavailable; the game runs silent");
    }
    // From here on backend_ is not null, so the other methods use it unchecked. A sound card that
    // fails to open leads straight here, without trying the loopback.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    recent_.reserve(kRecentPlays);
    if (g_audio) Log::Error("[Audio] a second audio system was created while one is running");
    g_audio = this;
}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (none should) must not reach a dead backend.
    for (AudioSource* s : sources_) {
        s->voice_ = 0;
        s->oneShots_.clear();
        s->registeredIndex_ = -1;
    }
    // After a second system was created the pointer is that one's, and it must survive this
    // destructor.
    if (g_audio == this) g_audio = nullptr;
}

AudioSystem* AudioSystem::Instance() {
    return g_audio;
}

void AudioSystem::SetCaptureEnabled(bool enabled) {
    // The backend gets the address of captured_ and appends to it. Disabling only detaches it:
    // what was captured stays until ClearCapturedOutput.
    backend_->SetCaptureSink(enabled ? &captured_ : nullptr);
}

void AudioSystem::Register(AudioSource& source) {
    if (source.registeredIndex_ >= 0) return;
    source.registeredIndex_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    const int index = source.registeredIndex_;
    if (index < 0 || index >= static_cast<int>(sources_.size()) || sources_[index] != &source) return;
    // Constant-time removal: the last source moves into the gap and learns its new index, so list
    // order is not kept. When the source is itself the last, it is briefly given its own index
    // again, which is why -1 is written at the end.
    sources_[index] = sources_.back();
    sources_[index]->registeredIndex_ = index;
    sources_.pop_back();
    source.registeredIndex_ = -1;
}

void AudioSystem::Register(AudioListener& listener) {
    // Removing it first keeps a listener in the list once and moves it to the back, where
    // activeListener looks. When the back one leaves, the one registered before it takes over.
    Unregister(listener);
    listeners_.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

AudioListener* AudioSystem::activeListener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

AudioSystem::ListenerFrame AudioSystem::CurrentListener() const {
    ListenerFrame frame;
    if (const AudioListener* listener = activeListener()) {
        const Transform& t = listener->transform();
        frame.position = t.position();
        frame.inverseRotation = glm::inverse(t.rotation());
    }
    return frame;
}

// Computes one voice's settings without changing any state. The volume is clamped to 0..1 but
// volumeScale is not, so a one-shot can exceed a gain of 1. A muted source keeps its voice running
// at gain 0, so its playhead moves on.
VoiceParams AudioSystem::MixFor(const AudioSource& source, const ListenerFrame& listener, float volumeScale,
                                bool loop) const {
    VoiceParams p;
    p.pitch = source.pitch;
    p.loop = loop;
    float gain = source.mute ? 0.0f : math::Clamp01(source.volume) * volumeScale;
    if (source.outputAudioMixerGroup) gain *= source.outputAudioMixerGroup.Volume();
    const float blend = math::Clamp01(source.spatialBlend);
    if (blend > 0.0f) {
        // The source in the listener's own axes, front being +Z. Rotation keeps lengths, so rel
        // also gives the world distance.
        const Vec3 rel = listener.inverseRotation * (source.transform().position() - listener.position);
        const float distance = glm::length(rel);
        const float rolloff = DistanceGain(source.rolloffMode, distance, source.minDistance,
                                           source.maxDistance, source.customRolloffCurve);
        // With a blend of 0.5 and a roll-off of 0.2 the factor is 0.5 + 0.5 x 0.2 = 0.6.
        gain *= (1.0f - blend) + blend * rolloff;
        // A source on top of the listener has no direction; dividing by its distance would be
        // meaningless, so the default position stays.
        if (distance > 1e-5f) {
            const Vec3 toSource = rel / distance;
            Vec3 dir = blend >= 1.0f ? toSource : glm::mix(Vec3(0, 0, 1), toSource, blend);
            // Straight behind at a half blend the mix cancels out: fall back to the true direction.
            const float len = glm::length(dir);
            p.position = len > 1e-4f ? dir / len : toSource;
        }
    }
    p.gain = gain;
    return p;
}

void AudioSystem::OnAudio() {
    const ListenerFrame listener = CurrentListener();
    for (AudioSource* s : sources_) {
        if (s->voice_) backend_->SetParams(s->voice_, MixFor(*s, listener, 1.0f, s->loop));
        // One-shots that ended give their voices back; the others follow the source.
        auto& shots = s->oneShots_;
        for (size_t i = 0; i < shots.size();) {
            if (backend_->State(shots[i].voice) == VoiceState::Stopped) {
                backend_->DestroyVoice(shots[i].voice);
                // The last one-shot fills the gap, so i stays put to examine it next.
                shots[i] = shots.back();
                shots.pop_back();
                continue;
            }
            backend_->SetParams(shots[i].voice, MixFor(*s, listener, shots[i].volumeScale, false));
            ++i;
        }
    }
    backend_->Render(Time::unscaledDeltaTime());

    // Checked after the render, so on the loopback and null backends a sound that ended in this
    // frame is noticed at once. An entry whose source is already gone is just dropped.
    for (size_t i = 0; i < temporary_.size();) {
        AudioSource* s = temporary_[i].Get();
        if (s && s->isPlaying()) {
            ++i;
            continue;
        }
        if (s && !s->IsDestroyRequested()) Destroy(&s->gameObject());
        temporary_[i] = temporary_.back();
        temporary_.pop_back();
    }
}

// The source should already be playing when it is handed over: the next OnAudio that finds it
// silent destroys its whole game object.
void AudioSystem::DestroyWhenFinished(AudioSource& source) {
    temporary_.emplace_back(&source);
}

void AudioSystem::RecordPlay(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip) {
    AudioPlayRecord record{clip, source.transform().position(), source.spatialBlend,
                           Time::realtimeSinceStartup()};
    if (recent_.size() < kRecentPlays) {
        recent_.push_back(std::move(record));
    } else {
        recent_[recentNext_] = std::move(record);
    }
    // While the ring fills, this index runs along with push_back and wraps to 0 at the 256th play.
    // From then on it points at the oldest record, the next to be overwritten.
    recentNext_ = (recentNext_ + 1) % kRecentPlays;
}

std::vector<AudioPlayRecord> AudioSystem::RecentPlays() const {
    if (recent_.size() < kRecentPlays) return recent_;
    std::vector<AudioPlayRecord> ordered;
    ordered.reserve(recent_.size());
    // After 258 plays recentNext_ is 2: slots 0 and 1 hold the newest two, so reading starts at
    // slot 2.
    for (size_t i = 0; i < recent_.size(); ++i)
        ordered.push_back(recent_[(recentNext_ + i) % recent_.size()]);
    return ordered;
}

void AudioSystem::ClearRecentPlays() {
    recent_.clear();
    // Must go with the clear: refilling appends from slot 0, and a leftover index would no longer
    // mark the oldest record once the ring is full.
    recentNext_ = 0;
}

}  // namespace engine
