/*
 * Plays sounds and music from a SoundBank through fixed pools of sources, with one instance
 * reached through static calls. An effect passes the key's rules, takes a source, is counted for a
 * short time and may lower the music through the mixer. Music alternates between two sources, and
 * tasks move their volumes frame by frame. Since those tasks share the sources and the music
 * parameter, a new fade or duck first halts the one it replaces. Volume settings go to both the
 * mixer and the stored preferences.
 */
#include "foundation/Audio/SoundManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

Ref<SoundManager> SoundManager::I;

namespace {
// A play is counted for this long whatever the clip's length. With a limit of 3 and a cooldown of
// 0.02 s, plays at 0, 0.03 and 0.06 s are accepted and one at 0.09 s is refused, because the first
// has not yet left the count.
constexpr double kCountSeconds = 0.1;  // real time a play stays counted
constexpr float kSpatialMinDistance = 1;
constexpr float kSpatialMaxDistance = 30;
}  // namespace

ENGINE_COMPONENT(SoundManager) {
    type.Order(-900);
    type.Field("bank", &SoundManager::bank);
    type.Field("mixer", &SoundManager::mixer);
    type.Field("mixerSFX", &SoundManager::mixerSFX);
    type.Field("mixerUI", &SoundManager::mixerUI);
    type.Field("mixerMusic", &SoundManager::mixerMusic);
    type.Field("sfxPoolSize", &SoundManager::sfxPoolSize);
    type.Field("spatialPoolSize", &SoundManager::spatialPoolSize);
    type.Field("defaultMusicFade", &SoundManager::defaultMusicFade);
    type.Field("duckMusic", &SoundManager::duckMusic);
    type.Field("duckAmountDb", &SoundManager::duckAmountDb);
    type.Field("duckAttack", &SoundManager::duckAttack);
    type.Field("duckRelease", &SoundManager::duckRelease);
    type.Field("defaultClickKey", &SoundManager::defaultClickKey);
    type.Field("defaultMusicKey", &SoundManager::defaultMusicKey);
    type.Operation("OnUIButtonClick", &SoundManager::OnUIButtonClick);
    type.Operation("OnUIButtonSFX", &SoundManager::OnUIButtonSFX);
    type.Operation("OnUIButtonMusic", &SoundManager::OnUIButtonMusic);
    type.Operation("OnUIButtonStopMusic", &SoundManager::OnUIButtonStopMusic);
    type.Operation("sescal", &SoundManager::sescal);
    type.Operation("SetMaster", &SoundManager::UI_SetMaster);
    type.Operation("SetMusic", &SoundManager::UI_SetMusic);
    type.Operation("SetSFX", &SoundManager::UI_SetSFX);
    type.Operation("SetUI", &SoundManager::UI_SetUI);
}

AudioSource* SoundManager::MakeSource(GameObject& on, float spatialBlend) {
    auto* src = on.AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->loop = false;
    src->spatialBlend = spatialBlend;
    return src;
}

void SoundManager::Awake() {
    // A second instance destroys its object and returns before it builds pools or touches the
    // mixer, so the first one stays in charge.
    if (SoundManager* other = I.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    // Must be set before the volume and music calls further down, since those static methods reach
    // the service through I.
    I = this;
    DontDestroyOnLoad(&gameObject());

    GameObject* sfxRoot = GameObject::Create("SFX_Pool", &transform());
    for (int i = 0; i < sfxPoolSize; ++i) {
        AudioSource* src = MakeSource(*sfxRoot, 0.0f);
        if (mixerSFX) src->outputAudioMixerGroup = mixerSFX;
        sfxPool_.emplace_back(src);
    }
    GameObject* spatialRoot = GameObject::Create("Spatial_Pool", &transform());
    for (int i = 0; i < spatialPoolSize; ++i) {
        // Each spatial source needs its own object because Play moves the source by its transform.
        // The 2D sources never need a position and share one object.
        GameObject* go = GameObject::Create("Spatial_" + std::to_string(i), &spatialRoot->transform());
        AudioSource* src = MakeSource(*go, 1.0f);
        src->rolloffMode = AudioRolloffMode::Logarithmic;
        src->minDistance = kSpatialMinDistance;
        src->maxDistance = kSpatialMaxDistance;
        if (mixerSFX) src->outputAudioMixerGroup = mixerSFX;
        spatialPool_.emplace_back(src);
    }
    for (Ref<AudioSource>* music : {&musicA_, &musicB_}) {
        AudioSource* src = MakeSource(gameObject(), 0.0f);
        src->loop = true;
        if (mixerMusic) src->outputAudioMixerGroup = mixerMusic;
        *music = src;
    }

    // Restores the stored volumes, with 1 for a setting that was never saved. This comes before
    // the music starts, so the first track is heard at the player's level.
    if (mixer) {
        SetMaster(Prefs::GetFloat(K_Master, 1.0f));
        SetMusic(Prefs::GetFloat(K_Music, 1.0f));
        SetSFX(Prefs::GetFloat(K_SFX, 1.0f));
        SetUI(Prefs::GetFloat(K_UI, 1.0f));
    }

    // The spatial sources live under the service and so outlast the scene. One whose object was
    // switched off is switched on again for use in the next scene.
    sceneChanged_ = SceneManager::activeSceneChanged.Subscribe([this](Scene&, Scene&) {
        for (const Ref<AudioSource>& src : spatialPool_) {
            if (src && !src->gameObject().activeSelf()) src->gameObject().SetActive(true);
        }
    });

    // A negative fade stands for defaultMusicFade.
    PlayMusic("main_menu_music", -1);
}

void SoundManager::OnDisable() {
    // The tasks that take each play off the count die with the object's activity; counts left
    // behind would refuse their keys for good once the service is active again.
    playingCounts_.clear();
    // So does a duck: the music goes back to its base now, or it would stay lowered for good and
    // every later duck would take the lowered level as its base.
    if (ducked_) {
        if (duck_) StopTask(duck_);
        duck_ = engine::TaskHandle{};
        WriteMusicDb(duckBaseDb_);
        ducked_ = false;
    }
}

// --- Playing -------------------------------------------------------------------------------------

void SoundManager::PlayUI(std::string_view key, float vol) {
    if (SoundManager* s = I.Get()) s->Play(key, vol, Kind::UI, Vec3(0));
}

void SoundManager::PlaySFX(std::string_view key, float vol) {
    if (SoundManager* s = I.Get()) s->Play(key, vol, Kind::Effect, Vec3(0));
}

void SoundManager::PlayAt(std::string_view key, const Vec3& position, float vol) {
    if (SoundManager* s = I.Get()) s->Play(key, vol, Kind::Spatial, position);
}

// The cooldown runs from the last accepted play, as a refused one does not update lastPlay_. A
// limit of zero or less still lets one play through. A key with no record passes both tests.
bool SoundManager::CanPlayByRules(const std::string& key, const SoundBank::Entry& entry) const {
    if (auto it = lastPlay_.find(key); it != lastPlay_.end()) {
        if (Time::realtimeSinceStartup() - it->second < entry.cooldown) return false;
    }
    if (auto it = playingCounts_.find(key); it != playingCounts_.end()) {
        if (it->second >= std::max(1, entry.maxSimultaneous)) return false;
    }
    return true;
}

int SoundManager::PlayingCount(std::string_view key) const {
    auto it = playingCounts_.find(std::string(key));
    return it == playingCounts_.end() ? 0 : it->second;
}

void SoundManager::Play(std::string_view key, float vol, Kind kind, const Vec3& position) {
    const SoundBank::Entry* entry = nullptr;
    if (!bank || !bank->TryGet(key, entry) || entry->clips.empty()) {
        Log::Warning("[Sound] Key bulunamadı veya boş clip listesi: " + std::string(key));
        return;
    }
    // An owned copy, since the maps are keyed by std::string and the release task outlives the
    // caller's view.
    const std::string k(key);
    if (!CanPlayByRules(k, *entry)) return;

    // UI sounds ignore the entry's own group. Effects and spatial sounds prefer it and fall back
    // to mixerSFX.
    const AudioMixerGroup group =
        kind == Kind::UI ? mixerUI : (entry->mixerGroup ? entry->mixerGroup : mixerSFX);
    // UI sounds and 2D effects compete for the same pool.
    const std::vector<Ref<AudioSource>>& pool = kind == Kind::Spatial ? spatialPool_ : sfxPool_;
    AudioSource* src = nullptr;
    for (const Ref<AudioSource>& candidate : pool) {
        if (candidate && !candidate->isPlaying()) {
            src = candidate.Get();
            src->outputAudioMixerGroup = group;  // an empty group routes to the master output
            break;
        }
    }
    if (!src) {
        // Every source plays: the first one is cut off and keeps its output group.
        if (pool.empty() || !pool.front()) return;
        src = pool.front().Get();
    }
    if (kind == Kind::Spatial) src->transform().SetPosition(position);

    // An empty clip list was refused above, so there is at least one index to draw.
    const AssetRef<AudioClip>& clip = entry->clips[Random::Range(0, static_cast<int>(entry->clips.size()))];
    src->clip = clip;
    // An entry volume of 0.8 with vol 2 gives 1.6, which is clamped to 1.
    src->volume = math::Clamp01(entry->volume * vol);
    src->pitch =
        Random::Range(std::min(entry->pitchMin, entry->pitchMax), std::max(entry->pitchMin, entry->pitchMax));
    src->loop = false;
    src->spatialBlend = kind == Kind::Spatial ? 1.0f : entry->spatialBlend;
    src->Play();

    // Recorded only once the sound has started, so a play refused by the rules or left without a
    // source uses up neither cooldown nor count.
    lastPlay_[k] = Time::realtimeSinceStartup();
    ++playingCounts_[k];
    StartTask(CoRelease(k));
    // UI sounds never lower the music.
    if (duckMusic && kind != Kind::UI) StartDuck();
}

// The key is taken by value because the task resumes long after its caller returned; a reference
// could dangle by then.
Task SoundManager::CoRelease(std::string key) {
    co_await WaitSecondsRealtime(kCountSeconds);
    // OnDisable may have cleared the counts during the wait, hence the lookup and the test that
    // keep a count from going below zero.
    if (auto it = playingCounts_.find(key); it != playingCounts_.end() && it->second > 0) --it->second;
}

// --- Ducking -------------------------------------------------------------------------------------

bool SoundManager::IsDucking() const {
    return ducked_;
}

// Does nothing without a mixer, and the result of the write is not reported.
void SoundManager::WriteMusicDb(float db) {
    if (AudioMixer* m = mixer.Get()) [[maybe_unused]]
        const bool known = m->SetFloat(P_Music, db);
}

void SoundManager::StartDuck() {
    AudioMixer* m = mixer.Get();
    if (!m) return;
    // A duck that replaces a running one keeps that one's base, so quick effects drop the music
    // once, not once per effect.
    if (ducked_) {
        if (duck_) StopTask(duck_);
    } else {
        // Read only while no duck runs. With a base of -6 dB and an amount of -8 dB, reading in
        // mid-duck could take -14 dB as the base and sink to -22 dB. A parameter the mixer lacks
        // reads as 0 dB.
        duckBaseDb_ = m->GetFloat(P_Music).value_or(0.0f);
    }
    // Set before the task starts, because CoDuck clears the flag when it ends. With both times at
    // 0 it has nothing to wait for, and setting the flag afterwards could leave it on for good.
    ducked_ = true;
    duck_ = StartTask(CoDuck());
}

Task SoundManager::CoDuck() {
    // The base is read from duckBaseDb_ at every step: a music volume set while the duck runs
    // moves the base, so the duck ends on the new setting instead of undoing it.
    float t = 0;
    // The loop is skipped when duckAttack is 0 or less, so the division is never by zero; the
    // release loop works the same way. With a base of -6 dB and an amount of -8 dB, the music is
    // at -10 dB halfway through the attack, nears -14 dB at its end and then climbs back. Unscaled
    // time keeps the duck moving while the game is paused.
    while (t < duckAttack) {
        WriteMusicDb(duckBaseDb_ + duckAmountDb * math::Clamp01(t / duckAttack));
        co_await NextFrame();
        t += Time::unscaledDeltaTime();
    }
    t = 0;
    while (t < duckRelease) {
        WriteMusicDb(duckBaseDb_ + duckAmountDb * (1.0f - math::Clamp01(t / duckRelease)));
        co_await NextFrame();
        t += Time::unscaledDeltaTime();
    }
    WriteMusicDb(duckBaseDb_);
    ducked_ = false;
}

// --- Music ---------------------------------------------------------------------------------------

void SoundManager::PlayMusic(std::string_view key, float fade) {
    if (SoundManager* s = I.Get()) s->StartMusic(key, fade < 0 ? s->defaultMusicFade : fade);
}

void SoundManager::StopMusic(float fade) {
    if (SoundManager* s = I.Get()) s->StopMusicNow(fade);
}

// Returns true only if a running fade was stopped. Volumes stay where they were, and crossFrom_
// and crossTo_ keep their values for StopMusicNow to read.
bool SoundManager::HaltCrossFade() {
    if (!crossFade_ || !IsTaskRunning(crossFade_)) return false;
    StopTask(crossFade_);
    crossFade_ = TaskHandle{};
    return true;
}

bool SoundManager::HaltStopFade() {
    if (!stopFade_ || !IsTaskRunning(stopFade_)) return false;
    StopTask(stopFade_);
    stopFade_ = TaskHandle{};
    return true;
}

void SoundManager::StartMusic(std::string_view key, float fade) {
    const SoundBank::Entry* entry = nullptr;
    // Checked before any fade is halted, so an unknown key leaves the current music as it is.
    if (!bank || !bank->TryGet(key, entry) || entry->clips.empty()) {
        Log::Warning("[Music] Key bulunamadı veya boş clip listesi: " + std::string(key));
        return;
    }
    // Two cross-fades side by side would each stop the other's source at their ends and leave no
    // music, and a fade-out left running would stop the new track: both end here, where they stand.
    // The current track (the one coming in, or the one fading out) then fades out from its present
    // volume. With two sources, a third track can only take the place of the other one.
    HaltCrossFade();
    HaltStopFade();
    AudioSource* current = musicUsingA_ ? musicA_.Get() : musicB_.Get();
    AudioSource* target = musicUsingA_ ? musicB_.Get() : musicA_.Get();
    if (!target) return;
    // A source without a clip has no track on it and counts as silent.
    const float fromStart = current && current->clip ? current->volume : 0.0f;
    target->clip = entry->clips[Random::Range(0, static_cast<int>(entry->clips.size()))];
    // Silenced before Play so that the new track does not start with a burst at the source's old
    // volume.
    target->volume = 0;
    target->Play();
    // Flipped at the start of the fade, not its end: from here on the flag names the incoming
    // track, which a later start or stop treats as the current one.
    musicUsingA_ = !musicUsingA_;
    crossFrom_ = current;
    crossTo_ = target;
    crossFade_ = StartTask(CoCrossFade(crossFrom_, crossTo_, fade, fromStart));
}

// Moves both volumes in a straight line. With a fade of 2 s and fromStart 0.6, after 1 s the old
// track is at 0.3 and the new one at 0.5. The references are resolved again on every pass, as a
// source may be destroyed during a wait.
Task SoundManager::CoCrossFade(Ref<AudioSource> from, Ref<AudioSource> to, float fade, float fromStart) {
    float t = 0;
    for (;;) {
        // Tested before the division below, so a fade of 0 or less cuts straight over to the new
        // track.
        if (t >= fade) {
            if (AudioSource* f = from.Get()) {
                f->Stop();
                // An empty clip is how StartMusic and StopMusicNow tell that a source has no
                // track.
                f->clip = AssetRef<AudioClip>();
            }
            if (AudioSource* n = to.Get()) n->volume = 1;
            co_return;
        }
        t += Time::unscaledDeltaTime();
        const float p = math::Clamp01(t / fade);
        if (AudioSource* f = from.Get(); f && f->clip) f->volume = fromStart * (1.0f - p);
        if (AudioSource* n = to.Get(); n && n->clip) n->volume = p;
        co_await NextFrame();
    }
}

void SoundManager::StopMusicNow(float fade) {
    // During a cross-fade both tracks fade out together, each from where it stands.
    Ref<AudioSource> sources[2];
    if (HaltCrossFade()) {
        sources[0] = crossFrom_;
        sources[1] = crossTo_;
    } else {
        sources[0] = musicUsingA_ ? musicA_ : musicB_;
        // A stop during a fade-out begins a new fade from the present volumes. The halted fade may
        // have held two tracks, and this picks the one that is not already in the first slot, so
        // that it is not left sounding.
        if (HaltStopFade()) sources[1] = stopping_[0] == sources[0] ? stopping_[1] : stopping_[0];
    }
    for (Ref<AudioSource>& s : sources) {
        // Sources without a clip have nothing to fade. If both drop out, no task is started.
        if (s && !s->clip) s.Reset();
    }
    if (!sources[0] && !sources[1]) return;
    HaltStopFade();
    stopping_[0] = sources[0];
    stopping_[1] = sources[1];
    stopFade_ = StartTask(CoStopMusic(sources[0], sources[1], fade));
}

Task SoundManager::CoStopMusic(Ref<AudioSource> first, Ref<AudioSource> second, float fade) {
    // The starting volumes are read once, before the loop changes them. From 0.8 with a fade of 2
    // s, the volume after 0.5 s is 0.8 * 0.75 = 0.6.
    const float startFirst = first ? first->volume : 0.0f;
    const float startSecond = second ? second->volume : 0.0f;
    float t = 0;
    while (t < fade) {
        t += Time::unscaledDeltaTime();
        const float keep = 1.0f - math::Clamp01(t / fade);
        if (AudioSource* live = first.Get()) live->volume = startFirst * keep;
        if (AudioSource* live = second.Get()) live->volume = startSecond * keep;
        co_await NextFrame();
    }
    for (const Ref<AudioSource>& source : {first, second}) {
        if (AudioSource* live = source.Get()) {
            live->Stop();
            live->clip = AssetRef<AudioClip>();
            // Restored only after Stop, so the return to full volume is not heard.
            live->volume = 1;
        }
    }
}

// --- Volumes -------------------------------------------------------------------------------------

float SoundManager::LinearToDb(float v) {
    return AudioMixer::LinearToDb(v);
}

float SoundManager::DbToLinear(float db) {
    return AudioMixer::DbToLinear(db);
}

// Clamps a slider value to 0..1, writes it to the mixer in decibels and stores the linear value.
// Without a mixer the setting is still stored.
void SoundManager::ApplyVolume(const char* parameter, const char* prefsKey, float linear) {
    const float v = math::Clamp01(linear);
    const float db = LinearToDb(v);
    if (AudioMixer* m = mixer.Get()) {
        if (!m->SetFloat(parameter, db))
            Log::Warning(std::string("[Sound] mixer has no parameter ") + parameter);
        // Compares addresses, not text, so the caller has to pass the P_Music constant itself, as
        // SetMusic does. If the music is set to -12 dB during a duck, the duck then ends at -12
        // dB.
        if (parameter == P_Music && ducked_) duckBaseDb_ = db;
    }
    // Stored without a flush; the next save of the store writes it.
    Prefs::SetFloat(prefsKey, v);
}

// Reads the mixer, not the stored preference. With no mixer the answer is 1, and a missing
// parameter counts as 0 dB, which is also full volume.
float SoundManager::ReadVolume(const char* parameter) const {
    const AudioMixer* m = mixer.Get();
    if (!m) return 1.0f;
    return DbToLinear(m->GetFloat(parameter).value_or(0.0f));
}

// The four setters do nothing without a service, so in that case the value is not stored either.
void SoundManager::SetMaster(float linear) {
    if (SoundManager* s = I.Get()) s->ApplyVolume(P_Master, K_Master, linear);
}
void SoundManager::SetMusic(float linear) {
    if (SoundManager* s = I.Get()) s->ApplyVolume(P_Music, K_Music, linear);
}
void SoundManager::SetSFX(float linear) {
    if (SoundManager* s = I.Get()) s->ApplyVolume(P_SFX, K_SFX, linear);
}
void SoundManager::SetUI(float linear) {
    if (SoundManager* s = I.Get()) s->ApplyVolume(P_UI, K_UI, linear);
}
// The four getters report full volume when there is no service.
float SoundManager::GetMaster() {
    SoundManager* s = I.Get();
    return s ? s->ReadVolume(P_Master) : 1.0f;
}
float SoundManager::GetMusic() {
    SoundManager* s = I.Get();
    return s ? s->ReadVolume(P_Music) : 1.0f;
}
float SoundManager::GetSFX() {
    SoundManager* s = I.Get();
    return s ? s->ReadVolume(P_SFX) : 1.0f;
}
float SoundManager::GetUI() {
    SoundManager* s = I.Get();
    return s ? s->ReadVolume(P_UI) : 1.0f;
}

// --- Designer event helpers ----------------------------------------------------------------------

void SoundManager::OnUIButtonClick() {
    PlayUI(defaultClickKey, 1);
}
void SoundManager::OnUIButtonSFX() {
    // Plays the same key as OnUIButtonClick but as an effect, so the entry's own mixer group
    // applies and the music may be ducked.
    PlaySFX(defaultClickKey, 1);
}
void SoundManager::OnUIButtonMusic() {
    PlayMusic(defaultMusicKey, -1);
}
void SoundManager::OnUIButtonStopMusic() {
    StopMusic(0.4f);
}
// The UI_ methods give the designer operations SetMaster, SetMusic, SetSFX and SetUI a member
// function to bind to, since the setters themselves are static.
void SoundManager::UI_SetMaster(float linear) {
    SetMaster(linear);
}
void SoundManager::UI_SetMusic(float linear) {
    SetMusic(linear);
}
void SoundManager::UI_SetSFX(float linear) {
    SetSFX(linear);
}
void SoundManager::UI_SetUI(float linear) {
    SetUI(linear);
}
// Plays whatever key the event passes as a UI sound, at the entry's own volume.
void SoundManager::sescal(std::string_view ses) {
    PlayUI(ses, 1);
}
