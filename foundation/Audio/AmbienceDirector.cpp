#include "foundation/Audio/AmbienceDirector.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

Ref<AmbienceDirector> AmbienceDirector::Instance;

ENGINE_COMPONENT(AmbienceDirector) {
    type.Field("worldKey", &AmbienceDirector::worldKey);
    type.Field("worldPoint", &AmbienceDirector::worldPoint);
    type.Field("menuMusicFadeOut", &AmbienceDirector::menuMusicFadeOut);
    type.Field("worldFadeIn", &AmbienceDirector::worldFadeIn);
    type.Field("worldFadeOut", &AmbienceDirector::worldFadeOut);
    type.Field("zoneFadeIn", &AmbienceDirector::zoneFadeIn);
    type.Field("zoneFadeOut", &AmbienceDirector::zoneFadeOut);
    type.Operation("StartWorld", &AmbienceDirector::StartWorld);
    type.Operation("StopWorld", &AmbienceDirector::StopWorld);
    type.Operation("EnterZone", &AmbienceDirector::EnterZoneAt);
    type.Operation("ExitZone", &AmbienceDirector::ExitZone);
}

void AmbienceDirector::Awake() {
    if (AmbienceDirector* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void AmbienceDirector::Start() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->StopMusic(menuMusicFadeOut);
    StartWorld();
}

void AmbienceDirector::OnDestroy() {
    AudioManager* audio = AudioManager::Instance.Get();
    // Every loop this director started goes back, also those still fading out (their fades die
    // with the director), so none outlives the scene.
    if (audio) {
        for (const Loop& loop : loops_)
            audio->StopAndRelease(loop.handle);
    }
    loops_.clear();
    worldSrc_.Reset();
    zoneSrc_.Reset();
}

AmbienceDirector::Loop* AmbienceDirector::FindLoop(const AudioHandle& handle) {
    for (Loop& loop : loops_) {
        if (loop.handle == handle) return &loop;
    }
    return nullptr;
}

void AmbienceDirector::Forget(const AudioHandle& handle) {
    loops_.erase(
        std::remove_if(loops_.begin(), loops_.end(), [&](const Loop& l) { return l.handle == handle; }),
        loops_.end());
}

void AmbienceDirector::FadeIn(const AudioHandle& handle, float from, float seconds) {
    AudioManager* audio = AudioManager::Instance.Get();
    AudioSource* src = audio ? audio->Resolve(handle) : nullptr;
    Loop* loop = FindLoop(handle);
    if (!src || !loop) return;
    if (loop->fade) StopTask(loop->fade);
    loop->fadingOut = false;
    src->volume = from;
    loop->fade = TaskHandle{};
    const TaskHandle fade = StartTask(CoFadeTo(handle, 1.0f, seconds));
    // The task may have finished inside StartTask (zero duration); the loop is still on the list.
    if (Loop* again = FindLoop(handle)) again->fade = fade;
}

void AmbienceDirector::StartWorld() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    if (AudioSource* src = audio->Resolve(worldSrc_)) {
        // A world loop still fading out is taken back and faded in again from where it got to;
        // otherwise leaving a zone during that fade would leave the world silent.
        Loop* loop = FindLoop(worldSrc_);
        if (loop && loop->fadingOut) FadeIn(worldSrc_, src->volume, worldFadeIn);
        return;
    }
    const Vec3 point = worldPoint ? worldPoint->position() : transform().position();
    worldSrc_ = audio->PlayAmbience(worldKey, point);
    if (!audio->Resolve(worldSrc_)) {
        worldSrc_.Reset();
        return;
    }
    loops_.push_back({worldSrc_, TaskHandle{}, false});
    FadeIn(worldSrc_, 0.0f, worldFadeIn);
}

void AmbienceDirector::StopWorld() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio || !audio->Resolve(worldSrc_)) return;
    FadeOutAndRelease(worldSrc_, worldFadeOut);
}

void AmbienceDirector::FadeOutAndRelease(AudioHandle& field, float seconds) {
    Loop* loop = FindLoop(field);
    if (!loop || loop->fadingOut) return;  // one fade-out per loop is enough
    if (loop->fade) StopTask(loop->fade);  // a fade-in still running would fight it
    loop->fadingOut = true;
    loop->fade = TaskHandle{};
    const AudioHandle handle = field;
    const TaskHandle fade = StartTask(CoFadeOutAndRelease(handle, seconds, &field == &worldSrc_));
    if (Loop* again = FindLoop(handle)) again->fade = fade;
}

void AmbienceDirector::EnterZone(std::string_view key, const Vec3& position) {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    StopWorld();
    AudioSource* current = audio->Resolve(zoneSrc_);
    if (current && current->clip && current->clip->name() == key) {
        // Already in that zone. A loop still fading out (the player stepped back in before it had
        // gone) is taken back and faded in from where it got to, or the zone would fall silent
        // with the world loop already on its way out.
        Loop* loop = FindLoop(zoneSrc_);
        if (loop && loop->fadingOut) FadeIn(zoneSrc_, current->volume, zoneFadeIn);
        return;
    }
    if (current) FadeOutAndRelease(zoneSrc_, zoneFadeOut);
    zoneSrc_ = audio->PlayAmbience(key, position);
    if (!audio->Resolve(zoneSrc_)) {
        zoneSrc_.Reset();
        return;
    }
    loops_.push_back({zoneSrc_, TaskHandle{}, false});
    FadeIn(zoneSrc_, 0.0f, zoneFadeIn);
}

void AmbienceDirector::EnterZoneAt(std::string_view key) {
    EnterZone(key, transform().position());
}

void AmbienceDirector::ExitZone() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    if (audio->Resolve(zoneSrc_)) FadeOutAndRelease(zoneSrc_, zoneFadeOut);
    StartWorld();
}

Task AmbienceDirector::CoFadeTo(AudioHandle handle, float target, float seconds) {
    // Each step resolves the handle again: once the source went back to the pool the fade ends
    // instead of writing the volume of someone else's sound.
    AudioManager* audio = AudioManager::Instance.Get();
    AudioSource* src = audio ? audio->Resolve(handle) : nullptr;
    if (!src) co_return;
    if (seconds <= 0) {
        src->volume = target;
        co_return;
    }
    const float start = src->volume;
    float t = 0;
    for (;;) {
        audio = AudioManager::Instance.Get();
        src = audio ? audio->Resolve(handle) : nullptr;
        if (t >= seconds || !src) {
            if (src) src->volume = target;
            break;
        }
        t += Time::unscaledDeltaTime();
        src->volume = start + (target - start) * math::Clamp01(t / seconds);
        co_await NextFrame();
    }
    if (Loop* loop = FindLoop(handle); loop && !loop->fadingOut) loop->fade = TaskHandle{};
}

Task AmbienceDirector::CoFadeOutAndRelease(AudioHandle handle, float seconds, bool world) {
    AudioManager* audio = AudioManager::Instance.Get();
    AudioSource* src = audio ? audio->Resolve(handle) : nullptr;
    if (!src) {
        Forget(handle);
        co_return;
    }
    const float start = src->volume;
    float t = 0;
    for (;;) {
        audio = AudioManager::Instance.Get();
        src = audio ? audio->Resolve(handle) : nullptr;
        if (t >= seconds || !src) {
            if (audio && src) audio->StopAndRelease(handle);
            AudioHandle& field = world ? worldSrc_ : zoneSrc_;
            if (field == handle) field.Reset();
            Forget(handle);
            co_return;
        }
        t += Time::unscaledDeltaTime();
        src->volume = start * (1.0f - math::Clamp01(t / std::max(seconds, 0.0001f)));
        co_await NextFrame();
    }
}
