/*
 * Plays clips for a scene object through the audio system's backend. Play reuses one main voice,
 * voice_, while each PlayOneShot call gets a voice of its own in oneShots_, so sounds can overlap;
 * Stop, Pause and UnPause act on both kinds. Enabling registers the source with AudioSystem, and
 * disabling releases its voices and unregisters it. A voice id of 0 means none, and without an
 * AudioSystem instance the playback calls do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Field("rolloffMode", &AudioSource::rolloffMode);
    type.Field("customRolloffCurve", &AudioSource::customRolloffCurve);
    type.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    type.Field("mute", &AudioSource::mute);
    type.Operation("Play", &AudioSource::Play);
    type.Operation("Stop", &AudioSource::Stop);
    type.Operation("Pause", &AudioSource::Pause);
    type.Operation("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    ReleaseVoices();
    // Normally done by OnDisable; the system must never keep a pointer to a dead source.
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Unregister(*this);
}

void AudioSource::OnEnable() {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Register(*this);
    // Without a clip, Play is skipped here.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    ReleaseVoices();
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Unregister(*this);
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

// Can be called repeatedly, as OnDisable, OnDestroy and the destructor may each do: the ids are
// cleared after the first call, so no voice is destroyed twice. If the system is already gone, the
// ids are simply forgotten.
void AudioSource::ReleaseVoices() {
    AudioSystem* audio = AudioSystem::Instance();
    if (audio) {
        if (voice_) audio->backend().DestroyVoice(voice_);
        for (const OneShot& shot : oneShots_)
            audio->backend().DestroyVoice(shot.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("[Audio] cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    // Playing with no clip silences the main voice but keeps it for a later Play; one-shots carry
    // on.
    if (!clip) {
        if (voice_) audio->backend().Stop(voice_);
        return;
    }
    // Created on first use and then kept, so playing again restarts the same voice instead of
    // adding another.
    if (!voice_) voice_ = audio->backend().CreateVoice();
    if (!voice_) return;
    audio->backend().Play(voice_, clip.Shared(), audio->MixFor(*this, audio->CurrentListener(), 1.0f, loop),
                          0.0);
    // A paused source that plays again is no longer paused, so neither are its one-shots.
    if (paused_) {
        for (const OneShot& shot : oneShots_)
            audio->backend().SetPaused(shot.voice, false);
    }
    paused_ = false;
    audio->RecordPlay(*this, clip.Shared());
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return;
    // The main voice is stopped but kept for the next Play, while one-shot voices are destroyed
    // because each serves a single sound.
    if (voice_) audio->backend().Stop(voice_);
    for (const OneShot& shot : oneShots_)
        audio->backend().DestroyVoice(shot.voice);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return;
    if (voice_) audio->backend().SetPaused(voice_, true);
    for (const OneShot& shot : oneShots_)
        audio->backend().SetPaused(shot.voice, true);
    // Set even when there is no voice yet; UnPause and Play both look at this flag before resuming
    // one-shots.
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio || !paused_) return;
    if (voice_) audio->backend().SetPaused(voice_, false);
    for (const OneShot& shot : oneShots_)
        audio->backend().SetPaused(shot.voice, false);
    paused_ = false;
}

// Leaves voice_ alone, so a one-shot overlaps the main clip and earlier one-shots. It passes false
// for looping, whatever `loop` says.
void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShotClip, float volumeScale) {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio || !oneShotClip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("[Audio] cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    const AudioBackend::VoiceId voice = audio->backend().CreateVoice();
    if (!voice) return;
    // Negative and NaN scales both fail the comparison and become 0, so -0.5 plays at zero scale.
    const float scale = volumeScale > 0 ? volumeScale : 0.0f;
    audio->backend().Play(voice, oneShotClip.Shared(),
                          audio->MixFor(*this, audio->CurrentListener(), scale, false), 0.0);
    // The scale is stored beside the voice because it belongs to this shot and not to the source's
    // own volume.
    oneShots_.push_back({voice, scale});
    audio->RecordPlay(*this, oneShotClip.Shared());
}

// True if the main voice or at least one one-shot is in the Playing state; a voice in another
// state does not count.
bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return false;
    const AudioBackend& backend = audio->backend();
    if (voice_ && backend.State(voice_) == VoiceState::Playing) return true;
    for (const OneShot& shot : oneShots_) {
        if (backend.State(shot.voice) == VoiceState::Playing) return true;
    }
    return false;
}

// Reports the main voice only; one-shots have no effect on it. Before the first Play, or after the
// voices are released, it is 0.
float AudioSource::time() const {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio || !voice_) return 0.0f;
    return static_cast<float>(audio->backend().Offset(voice_));
}

void AudioSource::SetTime(float seconds) {
    AudioSystem* audio = AudioSystem::Instance();
    // Before the first Play there is no voice, so the requested time is dropped, not remembered.
    if (audio && voice_) audio->backend().SetOffset(voice_, seconds);
}

// Builds a temporary object that carries the sound. It is handed to DestroyWhenFinished, so the
// returned pointer should not be kept beyond the end of the sound. Null means there was no system
// or no clip, and then no object is created.
AudioSource* AudioSource::PlayClipAtPoint(const AssetRef<AudioClip>& clip, const Vec3& position,
                                          float volume) {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio || !clip) return nullptr;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    // The clip and mix settings must be in place before Play, which does nothing useful without a
    // clip and computes the starting mix from the source.
    source->clip = clip;
    source->spatialBlend = 1.0f;
    source->volume = volume;
    source->Play();
    audio->DestroyWhenFinished(*source);
    return source;
}

}  // namespace engine
