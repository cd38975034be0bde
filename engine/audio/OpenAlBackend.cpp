/*
 * Plays voices through OpenAL sources, either on the default sound device or on a loopback device
 * that mixes into memory when Render asks for it. CreateVoice hands out pooled sources, Play
 * attaches a clip's buffer, and SetParams forwards only what changed. Buffers are uploaded once
 * per clip and shared by its voices; a voice holds its clip, while the buffer table only watches
 * it, so a buffer can be deleted when its clip has expired. Teardown follows the same dependency:
 * sources, then buffers, context and device.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

ALenum MonoFormat(bool useFloat) {
    return useFloat ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_MONO16;
}
ALenum StereoFormat(bool useFloat) {
    return useFloat ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_STEREO16;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    auto backend = std::make_unique<OpenAlBackend>(PrivateTag{});
    // Stored before InitContext runs, so that on failure the backend's destructor closes the
    // device.
    backend->device_ = device;
    if (!backend->InitContext(nullptr)) return nullptr;
    return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
    // A null device asks about the library itself, since no device is open yet. The entry points
    // are then fetched by name, and a missing one means no loopback.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !render) return nullptr;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return nullptr;
    auto backend = std::make_unique<OpenAlBackend>(PrivateTag{});
    backend->device_ = device;
    backend->loopback_ = true;
    backend->sampleRate_ = sampleRate;
    backend->renderSamples_ = reinterpret_cast<void (*)(ALCdevice_struct*, void*, int)>(render);
    // The device already belongs to the backend, so this early return closes it as well.
    if (!isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) return nullptr;
    // No HRTF and no output limiter: what a test measures is the plain mix, the same on every run.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!backend->InitContext(attributes)) return nullptr;
    return backend;
}

// The attributes are a zero-terminated list of key and value pairs, or null for the defaults. On
// failure context_ may already be set; the destructor handles both cases.
bool OpenAlBackend::InitContext(const int* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        Log::Error("[Audio] OpenAL refused to create a context");
        return false;
    }
    // Attenuation and Doppler are the audio system's business (see the header).
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    // Extension queries of this kind need a current context, so this cannot move above the
    // context's creation.
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    return true;
}

OpenAlBackend::~OpenAlBackend() {
    if (context_) {
        alcMakeContextCurrent(context_);
        for (Voice& v : voices_) {
            // Pooled voices not in use still own an OpenAL source, so the test is on the source
            // and not on inUse.
            if (v.source) {
                alSourceStop(v.source);
                // OpenAL refuses to delete a buffer that a source still uses, so sources let go of
                // theirs before the buffers are deleted below.
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
            }
        }
        for (auto& [serial, buffer] : buffers_)
            alDeleteBuffers(1, &buffer.name);
        // The context must not be current when it is destroyed, and the device can be closed only
        // after its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

// Ids are index + 1, which leaves 0 for "no voice". The pointer is valid only until CreateVoice
// next grows the vector.
OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].inUse) return nullptr;
    return &voices_[voice - 1];
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].inUse) return nullptr;
    return &voices_[voice - 1];
}

AudioBackend::VoiceId OpenAlBackend::CreateVoice() {
    if (!free_.empty()) {
        const VoiceId id = free_.back();
        free_.pop_back();
        Voice& v = voices_[id - 1];
        v.inUse = true;
        v.params = VoiceParams{};
        // Without previous settings every value is sent, which brings the reused source in line
        // with the fresh v.params that later comparisons rely on.
        ApplyParams(v.source, v.params, nullptr);
        return id;
    }
    // Clears any older error, so that the check below sees only the result of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        if (!outOfVoicesLogged_)
            Log::Warning("[Audio] OpenAL has no voices left; further sounds are skipped");
        outOfVoicesLogged_ = true;
        // Zero is an id that Find rejects, so calls made with it have no effect.
        return 0;
    }
    // Positions arrive already relative to the listener, so OpenAL must not apply a listener of
    // its own, nor any distance attenuation.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    // OpenAL's default maximum of 1 would cut louder one-shots and mixer boosts.
    alSourcef(source, AL_MAX_GAIN, 16.0f);
    Voice v;
    v.source = source;
    v.inUse = true;
    ApplyParams(source, v.params, nullptr);
    voices_.push_back(std::move(v));
    return static_cast<VoiceId>(voices_.size());
}

// The OpenAL source is kept for the next CreateVoice. Its buffer is detached before the clip is
// released, because once the clip can expire PurgeUnusedBuffers may delete that buffer.
void OpenAlBackend::DestroyVoice(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->clip.reset();
    v->inUse = false;
    free_.push_back(voice);
}

// Sends the values that differ from `previous`, or all of them when it is null. The comparison
// uses the unclamped settings. OpenAL takes no negative gain and needs a pitch above zero, so a
// pitch of 0 is sent as 0.001.
void OpenAlBackend::ApplyParams(unsigned source, const VoiceParams& p, const VoiceParams* previous) {
    if (!previous || previous->gain != p.gain) alSourcef(source, AL_GAIN, std::max(p.gain, 0.0f));
    if (!previous || previous->pitch != p.pitch)
        alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.001f, 64.0f));
    if (!previous || previous->position != p.position) {
        const Vec3 al = ToOpenAl(p.position);
        alSource3f(source, AL_POSITION, al.x, al.y, al.z);
    }
    if (!previous || previous->loop != p.loop) alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

// Returns the clip's OpenAL buffer, uploading it on first use, or 0 when the upload fails. The
// clip must not be null.
unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip->serial()); it != buffers_.end()) return it->second.name;
    // Runs only before a new upload, so repeated plays of a known clip skip the sweep.
    PurgeUnusedBuffers();
    const std::vector<float>& data = clip->data();
    const int channels = clip->channels();
    // More than two channels are mixed down to mono; the game's sounds are mono or stereo.
    std::vector<float> folded;
    const std::vector<float>* samples = &data;
    if (channels > 2) {
        folded.resize(static_cast<size_t>(clip->samples()));
        for (size_t f = 0; f < folded.size(); ++f) {
            float sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += data[f * channels + c];
            // The average, not the sum, keeps the result within the range of the inputs: six
            // channels at 0.5 fold to 0.5, not 3.
            folded[f] = sum / channels;
        }
        samples = &folded;
    }
    const bool stereo = channels == 2;
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (floatBuffers_) {
        alBufferData(name, stereo ? StereoFormat(true) : MonoFormat(true), samples->data(),
                     static_cast<ALsizei>(samples->size() * sizeof(float)), clip->frequency());
    } else {
        std::vector<int16_t> pcm(samples->size());
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::lround(std::clamp((*samples)[i], -1.0f, 1.0f) * 32767.0f));
        alBufferData(name, stereo ? StereoFormat(false) : MonoFormat(false), pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    }
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("[Audio] OpenAL refused the sound data of clip '" + clip->name() + "'");
        alDeleteBuffers(1, &name);
        // A failed upload is not remembered, so the next Play of the clip tries again.
        return 0;
    }
    // The entry does not keep the clip alive; PurgeUnusedBuffers depends on that to see it expire.
    buffers_[clip->serial()] = Buffer{name, clip};
    return name;
}

void OpenAlBackend::PurgeUnusedBuffers() {
    // A clip nobody holds any more (the asset cache dropped it) is attached to no voice either.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                         const VoiceParams& params, double offsetSeconds) {
    Voice* v = Find(voice);
    if (!v) return;
    // A source's buffer can be changed only while it is stopped, and stopping also makes a sound
    // that is playing start over.
    alSourceStop(v->source);
    // The voice still holds its old clip during this call, so the purge inside cannot delete the
    // buffer attached to it.
    const unsigned buffer = clip && clip->samples() > 0 ? BufferFor(clip) : 0;
    // With nothing to play, the voice ends up stopped and empty, and State reports Stopped.
    if (buffer == 0) {
        alSourcei(v->source, AL_BUFFER, 0);
        v->clip.reset();
        return;
    }
    // The same clip already has its buffer attached, so replaying it skips this step.
    if (v->clip != clip) {
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
        v->clip = clip;
    }
    ApplyParams(v->source, params, &v->params);
    v->params = params;
    // Set on a stopped source, the offset takes effect at alSourcePlay. It is capped at the last
    // sample because OpenAL rejects one past the end: 2 s into a 48000-sample clip at 48 kHz gives
    // 47999 instead of 96000.
    if (offsetSeconds > 0) {
        alSourcei(
            v->source, AL_SAMPLE_OFFSET,
            static_cast<ALint>(std::min<double>(offsetSeconds * clip->frequency(), clip->samples() - 1)));
    }
    alSourcePlay(v->source);
}

void OpenAlBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) alSourceStop(v->source);
}

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v) return;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // The state is checked both ways because alSourcePlay would restart a sound that has ended,
    // and unpausing must only resume a paused one.
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
}

void OpenAlBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    Voice* v = Find(voice);
    // Called for each voice every frame, so unchanged settings return before touching OpenAL.
    if (!v || v->params == params) return;
    ApplyParams(v->source, params, &v->params);
    v->params = params;
}

VoiceState OpenAlBackend::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return VoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // Covers a source that has never been played as well, which OpenAL reports as a state of its
    // own.
    return VoiceState::Stopped;
}

double OpenAlBackend::Offset(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->clip) return 0;
    ALint frames = 0;
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &frames);
    // Counted in the clip's own sample rate, so pitch does not distort it: frame 24000 of a 48 kHz
    // clip is 0.5 s.
    return static_cast<double>(frames) / v->clip->frequency();
}

void OpenAlBackend::SetOffset(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // The inner max keeps the upper bound from dropping below zero, which std::clamp does not
    // permit.
    const double frame =
        std::clamp(seconds * v->clip->frequency(), 0.0, std::max(0.0, v->clip->samples() - 1.0));
    alSourcei(v->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

void OpenAlBackend::Render(double realSeconds) {
    // A real device mixes on its own, so only the loopback has work here. The negated test also
    // turns away NaN.
    if (!loopback_ || !(realSeconds > 0)) return;
    // The fraction of a sample is carried over, so rounding does not build up: 0.0101 s at 48 kHz
    // is 484.8 frames, so 484 are rendered and 0.8 waits; the next equal step makes 485.6 and
    // renders 485.
    pendingFrames_ += realSeconds * sampleRate_;
    auto frames = static_cast<int64_t>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    constexpr int kChunk = 4096;
    // Two floats per frame for the stereo format chosen in OpenLoopback.
    scratch_.resize(static_cast<size_t>(kChunk) * 2);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, kChunk));
        // Rendering happens even without a sink, because it is what moves the playheads and ends
        // sounds. A request for 10000 frames runs as 4096, 4096 and 1808.
        renderSamples_(device_, scratch_.data(), n);
        if (sink_) sink_->insert(sink_->end(), scratch_.begin(), scratch_.begin() + n * 2);
        frames -= n;
    }
}

}  // namespace engine
