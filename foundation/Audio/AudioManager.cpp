/*
 * Plays sounds by key on a pool of audio sources and music on two dedicated ones. Awake builds the
 * pool and the key dictionary. PlayByKey then takes a slot, sets up its source and returns a
 * handle; Update releases finished one-shots, while loops stay out until StopAndRelease. Music is
 * written from two places, the crossfade in Update and the CoStopMusic task, so starting one ends
 * the other. Slots are never removed from `slots_`, which keeps the indices in handles and in the
 * pool valid.
 */
#include "foundation/Audio/AudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "foundation/Audio/SoundLibrary.h"

using namespace engine;

Ref<AudioManager> AudioManager::Instance;

namespace {
constexpr const char* kDuckParameter = "MusicVolDuck";
constexpr float kDuckSeconds = 0.35f;  // game time
constexpr float kDuckedLevel = 0.25f;
// Going from full level 1 to 0.25 takes 0.25 s, so the duck reaches its floor before the 0.35 s
// timer runs out.
constexpr float kDuckSpeed = 3.0f;  // duck amount per game second
constexpr float kMinSpatialBlend = 0.9f;
}  // namespace

void AudioManager::AudioDef::Reflect(StructBuilder<AudioDef>& s) {
    s.Field("key", &AudioDef::key);
    s.Field("clip", &AudioDef::clip);
    s.Field("volume", &AudioDef::volume);
    s.Field("pitch", &AudioDef::pitch);
    s.Field("spatial", &AudioDef::spatial);
    s.Field("spatialBlend", &AudioDef::spatialBlend);
    s.Field("loop", &AudioDef::loop);
    s.Field("groupOverride", &AudioDef::groupOverride);
}

ENGINE_COMPONENT(AudioManager) {
    // Wakes early, before the scene objects that play sounds from their own Awake.
    type.Order(-900);
    type.Field("mixer", &AudioManager::mixer);
    type.Field("uiGroup", &AudioManager::uiGroup);
    type.Field("sfxGroup", &AudioManager::sfxGroup);
    type.Field("musicGroup", &AudioManager::musicGroup);
    type.Field("ambienceGroup", &AudioManager::ambienceGroup);
    type.Field("poolSize", &AudioManager::poolSize);
    type.Field("defaultMinDistance", &AudioManager::defaultMinDistance);
    type.Field("defaultMaxDistance", &AudioManager::defaultMaxDistance);
    type.Field("defaultRolloff", &AudioManager::defaultRolloff);
    type.Field("library", &AudioManager::library);
    type.Field("ui", &AudioManager::ui);
    type.Field("sfx", &AudioManager::sfx);
    type.Field("footsteps", &AudioManager::footsteps);
    type.Field("enemy", &AudioManager::enemy);
    type.Field("ambience", &AudioManager::ambience);
    type.Field("music", &AudioManager::music);
    type.Operation("PlayUI", &AudioManager::PlayUI);
    type.Operation("PlaySfx", &AudioManager::PlaySfx);
    type.Operation("PlaySfxDuck", &AudioManager::PlaySfxDuck);
    type.Operation("StopMusic", &AudioManager::StopMusic);
}

// A second instance destroys its object before it creates anything, so the root, pool and music
// sources exist once.
void AudioManager::Awake() {
    if (AudioManager* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());

    GameObject* root = GameObject::Create("[AudioWorldRoot]");
    worldRoot_ = &root->transform();
    DontDestroyOnLoad(root);

    recycleScratch_.reserve(16);
    // A negative size counts as 0; TakeSource then creates sources on demand.
    const int count = std::max(poolSize, 0);
    slots_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pool_.push_back(CreatePooledSource());

    musicA_ = CreateMusicSource("MusicA");
    musicB_ = CreateMusicSource("MusicB");
    BuildLibrary();
    ApplyDuck();
}

void AudioManager::OnDestroy() {
    if (Instance.Get() != this) return;
    // Only the live service made the root; its pooled sources go with it.
    if (Transform* root = worldRoot_.Get()) Destroy(&root->gameObject());
}

// Music sources hang under the manager itself and stay outside the pool, so Release and the
// one-shot recycling never touch them.
AudioSource* AudioManager::CreateMusicSource(const char* name) {
    GameObject* go = GameObject::Create(name, &transform());
    auto* src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->loop = true;
    src->spatialBlend = 0;
    if (musicGroup) src->outputAudioMixerGroup = musicGroup;
    return src;
}

// The new slot is not put in `pool_` here: Awake does that for the initial ones, while TakeSource
// hands the slot out directly and it joins the pool on its first Release.
int AudioManager::CreatePooledSource() {
    GameObject* go = GameObject::Create("AUS", worldRoot_.Get());
    auto* src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->spatialBlend = 0;
    src->rolloffMode = AudioRolloffMode::Custom;
    src->customRolloffCurve = defaultRolloff;
    src->minDistance = defaultMinDistance;
    src->maxDistance = defaultMaxDistance;
    go->SetActive(false);
    Slot slot;
    slot.source = src;
    slots_.push_back(slot);
    return static_cast<int>(slots_.size()) - 1;
}

// Counts idle and playing sources alike. A destroyed source drops out only once TakeSource or
// Release has marked its slot Dead.
int AudioManager::pooledSourceCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        n += s.state != SlotState::Dead ? 1 : 0;
    return n;
}

// Copies the definitions into the dictionary, so later edits to the lists have no effect until
// this runs again. It also invalidates pointers obtained from FindDef.
void AudioManager::BuildLibrary() {
    dict_.clear();
    const SoundLibrary* lib = library.Get();
    auto add = [this](const std::vector<AudioDef>& list) {
        for (const AudioDef& def : list) {
            if (def.key.empty() || !def.clip) continue;
            dict_[def.key] = def;  // a later entry of the same key wins
        }
    };
    const std::vector<AudioDef>* own[] = {&ui, &sfx, &footsteps, &enemy, &ambience, &music};
    const std::vector<AudioDef> SoundLibrary::*fromLibrary[] = {
        &SoundLibrary::ui,    &SoundLibrary::sfx,      &SoundLibrary::footsteps,
        &SoundLibrary::enemy, &SoundLibrary::ambience, &SoundLibrary::music};
    // Categories go in order, library before own list in each. An own `sfx` entry therefore
    // replaces the library's `sfx` entry of the same key, but a library `sfx` entry also replaces
    // an own `ui` entry, because it comes later.
    for (int i = 0; i < 6; ++i) {
        if (lib) add(lib->*fromLibrary[i]);
        add(*own[i]);
    }
}

const AudioManager::AudioDef* AudioManager::FindDef(std::string_view key) const {
    auto it = dict_.find(key);
    if (it == dict_.end() || !it->second.clip) return nullptr;
    return &it->second;
}

// The pool is a queue, so the source idle the longest goes out first. Entries whose source was
// destroyed while waiting are marked Dead and skipped; an empty pool grows by one.
int AudioManager::TakeSource() {
    while (!pool_.empty()) {
        const int slot = pool_.front();
        pool_.pop_front();
        if (slots_[slot].source) return slot;
        slots_[slot].state = SlotState::Dead;
    }
    return CreatePooledSource();
}

// A definition's own group beats the category's. Footsteps and enemies share the effects group.
AudioMixerGroup AudioManager::GroupFor(const AudioDef& def, Category category) const {
    if (def.groupOverride) return def.groupOverride;
    switch (category) {
        case Category::UI:
            return uiGroup;
        case Category::Ambience:
            return ambienceGroup;
        case Category::Music:
            return musicGroup;
        case Category::SFX:
        case Category::Footstep:
        case Category::Enemy:
        default:
            return sfxGroup;
    }
}

AudioHandle AudioManager::PlayByKey(std::string_view key, Category category, const Vec3& position,
                                    Transform* follow, bool force3D, bool allowLoop) {
    const AudioDef* def = FindDef(key);
    if (!def) {
        Log::Warning("[Audio] key not found/empty: " + std::string(key));
        return {};
    }
    const int slotIndex = TakeSource();
    // Taken only after TakeSource, which may grow `slots_` and move its elements; a reference from
    // before could dangle.
    Slot& slot = slots_[slotIndex];
    AudioSource* src = slot.source.Get();
    src->gameObject().SetActive(true);
    src->clip = def->clip;
    // A volume of zero or less counts as not set and plays at full volume.
    src->volume = def->volume > 0 ? def->volume : 1.0f;
    src->pitch = def->pitch;
    if (AudioMixerGroup group = GroupFor(*def, category)) src->outputAudioMixerGroup = group;

    Transform& t = src->transform();
    if (force3D || def->spatial) {
        // A positioned sound is kept at least 0.9 spatial: a definition with 0.3 plays at 0.9, one
        // with 1.0 stays at 1.0.
        src->spatialBlend = std::max(def->spatialBlend, kMinSpatialBlend);
        src->minDistance = defaultMinDistance;
        src->maxDistance = defaultMaxDistance;
        src->rolloffMode = AudioRolloffMode::Custom;
        src->customRolloffCurve = defaultRolloff;
        t.SetPosition(position);
        // A followed object takes the source with it when it is destroyed, which is why TakeSource
        // and Release check for a missing source.
        t.SetParent(follow ? follow : worldRoot_.Get(), true);
    } else {
        src->spatialBlend = 0;
        t.SetParent(worldRoot_.Get(), false);
    }
    // Looping needs both the caller's permission and the definition's flag. An ambience sound
    // without the flag plays once and is recycled by Update.
    src->loop = allowLoop && def->loop;
    src->Play();

    slot.state = src->loop ? SlotState::Loop : SlotState::OneShot;
    if (!src->loop) activeOneShots_.push_back(slotIndex);
    return AudioHandle{slotIndex, slot.generation};
}

void AudioManager::Release(int slotIndex) {
    Slot& slot = slots_[slotIndex];
    // Already given back: a second release must not put the same slot in the pool twice, or two
    // sounds would share one source.
    if (slot.state == SlotState::Idle || slot.state == SlotState::Dead) return;
    activeOneShots_.erase(std::remove(activeOneShots_.begin(), activeOneShots_.end(), slotIndex),
                          activeOneShots_.end());
    // Every hand-out of this source ends here: old handles (and the fades that hold them) stop
    // resolving, so they can never reach the next holder's sound.
    ++slot.generation;
    AudioSource* src = slot.source.Get();
    // A source that is gone or about to go must not return to the pool. The generation has already
    // moved on, so its handles are dead too.
    if (!src || src->IsDestroyRequested()) {
        slot.state = SlotState::Dead;
        return;
    }
    src->Stop();
    src->clip = AssetRef<AudioClip>();
    src->transform().SetParent(worldRoot_.Get(), false);
    src->gameObject().SetActive(false);
    slot.state = SlotState::Idle;
    pool_.push_back(slotIndex);
}

// A handle {3, 5} resolves while slot 3 is at generation 5. Release makes that 6, so the old
// handle gives null even when slot 3 is playing for a new holder. Resolve again before each use
// instead of keeping the pointer.
AudioSource* AudioManager::Resolve(const AudioHandle& handle) const {
    if (handle.slot < 0 || handle.slot >= static_cast<int>(slots_.size())) return nullptr;
    const Slot& slot = slots_[handle.slot];
    if (slot.generation != handle.generation || slot.state == SlotState::Idle ||
        slot.state == SlotState::Dead)
        return nullptr;
    return slot.source.Get();
}

void AudioManager::StopAndRelease(const AudioHandle& handle) {
    if (handle.slot < 0 || handle.slot >= static_cast<int>(slots_.size())) return;
    if (slots_[handle.slot].generation != handle.generation) return;
    Release(handle.slot);
}

void AudioManager::PlayUI(std::string_view key) {
    PlayByKey(key, Category::UI, Vec3(0), nullptr);
}

void AudioManager::PlaySfx(std::string_view key) {
    PlayByKey(key, Category::SFX, Vec3(0), nullptr);
}

// Forces 3D even when the definition is not marked spatial, as PlayFootstep, PlayEnemy and
// PlayAmbience do; PlayUI and PlaySfx leave that to the definition.
void AudioManager::PlaySfxAt(std::string_view key, const Vec3& position, Transform* follow) {
    PlayByKey(key, Category::SFX, position, follow, true);
}

void AudioManager::PlayFootstep(std::string_view key, const Vec3& position) {
    PlayByKey(key, Category::Footstep, position, nullptr, true);
}

void AudioManager::PlayEnemy(std::string_view key, const Vec3& position) {
    PlayByKey(key, Category::Enemy, position, nullptr, true);
}

AudioHandle AudioManager::PlayAmbience(std::string_view key, const Vec3& position) {
    return PlayByKey(key, Category::Ambience, position, nullptr, true, true);
}

// Each call restarts the duck timer; calls in quick succession prolong the duck instead of adding
// up.
void AudioManager::PlaySfxDuck(std::string_view key) {
    PlaySfx(key);
    duckTimer_ = kDuckSeconds;
}

void AudioManager::Update() {
    const float dt = Time::deltaTime();

    // Recycle finished one-shots: collect first, release after, so the list is not changed while walked.
    if (!activeOneShots_.empty()) {
        recycleScratch_.clear();
        for (int slot : activeOneShots_) {
            AudioSource* src = slots_[slot].source.Get();
            // A destroyed source is collected as well, so that Release takes its slot off the list
            // and marks it Dead.
            if (!src || !src->isPlaying()) recycleScratch_.push_back(slot);
        }
        for (int slot : recycleScratch_)
            Release(slot);
    }

    if (musicCrossing_) {
        musicCrossTime_ += dt;
        // Crossfades run on game time. With a duration of 2 s and 0.5 s passed, p is 0.25: an old
        // track that started at 0.8 is at 0.6 and the new one at 0.25.
        const float p = math::Clamp01(musicCrossDur_ > 0 ? musicCrossTime_ / musicCrossDur_ : 1.0f);
        AudioSource* from = musicFrom_.Get();
        AudioSource* to = musicTo_.Get();
        if (from) from->volume = musicFromStart_ * (1.0f - p);
        if (to) to->volume = p;
        if (p >= 1.0f) {
            if (from) {
                from->Stop();
                from->volume = 0;
            }
            if (to) to->volume = 1;
            musicFrom_.Reset();
            musicTo_.Reset();
            musicCrossing_ = false;
        }
    }

    if (duckTimer_ > 0) duckTimer_ -= dt;
    const float target = duckTimer_ > 0 ? kDuckedLevel : 1.0f;
    duckAmount_ = math::MoveTowards(duckAmount_, target, kDuckSpeed * dt);
    ApplyDuck();
}

// Called every frame from Update, hence the flag that limits the missing-parameter warning to one.
// Without a mixer or a music group it does nothing.
void AudioManager::ApplyDuck() {
    AudioMixer* m = mixer.Get();
    if (!musicGroup || !m) return;
    // 0 dB at full level, -9 dB while ducked, -12 dB at the start.
    if (!m->SetFloat(kDuckParameter, -12.0f + 12.0f * math::Clamp01(duckAmount_)) &&
        !duckParameterMissingLogged_) {
        Log::Warning(std::string("[Audio] the mixer has no exposed parameter ") + kDuckParameter);
        duckParameterMissingLogged_ = true;
    }
}

// The handle may belong to a fade that has already finished, so it is stopped only while running.
// The volumes stay where the fade left them.
void AudioManager::CancelStopFade() {
    if (stopFade_ && IsTaskRunning(stopFade_)) StopTask(stopFade_);
    stopFade_ = TaskHandle{};
}

void AudioManager::PlayMusic(std::string_view key, float crossfade) {
    // Looked up before anything is touched: an unknown key leaves the current music, and a
    // fade-out in progress, as they are.
    const AudioDef* def = FindDef(key);
    if (!def) {
        Log::Warning("[Audio] music key not found/empty: " + std::string(key));
        return;
    }
    // A fade-out still running would go on writing both music sources and stop them at its end,
    // silencing the track asked for now: the new request wins.
    CancelStopFade();

    AudioSource* a = musicA_.Get();
    AudioSource* b = musicB_.Get();
    const bool aFree = !a || !a->isPlaying();
    AudioSource* target;
    AudioSource* from;
    // Normally the new track goes to the source that is not playing and the other one fades out.
    // During a crossfade both are in use, so the request takes A without a fade and the block
    // below stops B.
    if (aFree || musicCrossing_) {
        target = a;
        from = (b && b->isPlaying() && !musicCrossing_) ? b : nullptr;
    } else {
        target = b;
        from = a;
    }
    if (!target) return;
    target->clip = def->clip;
    if (def->groupOverride) {
        target->outputAudioMixerGroup = def->groupOverride;
    } else if (musicGroup) {
        target->outputAudioMixerGroup = musicGroup;
    }
    target->loop = true;
    target->pitch = def->pitch;

    if (!from) {
        target->volume = 1;
        target->Play();
        if (AudioSource* other = target == a ? b : a) {
            other->Stop();
            other->volume = 0;
        }
        musicCrossing_ = false;
        musicFrom_.Reset();
        musicTo_.Reset();
        return;
    }
    // The old track fades from its present volume, so one caught at 0.4 by a cancelled fade-out
    // goes down from 0.4 without a jump.
    musicFromStart_ = from->volume;
    target->volume = 0;
    target->Play();
    musicCrossTime_ = 0;
    // The floor keeps the division in Update away from zero; a crossfade of 0 becomes 0.01 s.
    musicCrossDur_ = std::max(crossfade, 0.01f);
    musicFrom_ = from;
    musicTo_ = target;
    musicCrossing_ = true;
}

void AudioManager::StopMusic(float fadeOut) {
    const bool aPlays = musicA_ && musicA_->isPlaying();
    const bool bPlays = musicB_ && musicB_->isPlaying();
    if (!aPlays && !bPlays) return;
    // A repeated stop replaces the running fade, and the new one starts from the volumes reached
    // so far.
    CancelStopFade();
    stopFade_ = StartTask(CoStopMusic(fadeOut));
}

Task AudioManager::CoStopMusic(float fadeOut) {
    // Both sources are measured because either or both may be audible, as in the middle of a
    // crossfade.
    const float startA = musicA_ && musicA_->isPlaying() ? musicA_->volume : 0.0f;
    const float startB = musicB_ && musicB_->isPlaying() ? musicB_->volume : 0.0f;
    // Ends the crossfade, or Update would go on writing the same volumes as this task.
    musicCrossing_ = false;
    musicFrom_.Reset();
    musicTo_.Reset();
    float elapsed = 0;
    // Runs on real time, unlike the crossfade. With a fade of zero or less the loop is skipped and
    // the music stops at once.
    while (elapsed < fadeOut) {
        elapsed += Time::unscaledDeltaTime();
        const float p = fadeOut > 0 ? math::Clamp01(elapsed / fadeOut) : 1.0f;
        if (AudioSource* a = musicA_.Get()) a->volume = startA * (1.0f - p);
        if (AudioSource* b = musicB_.Get()) b->volume = startB * (1.0f - p);
        co_await NextFrame();
    }
    for (AudioSource* s : {musicA_.Get(), musicB_.Get()}) {
        if (!s) continue;
        s->Stop();
        s->volume = 0;
    }
}
