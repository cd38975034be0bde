/*
 * Fades the music out, starts one loop per key and keeps the handles so that the loops can be
 * given back on destruction.
 */
#include "foundation/Audio/GameAmbienceStarter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

ENGINE_COMPONENT(GameAmbienceStarter) {
    type.Field("ambienceKeys", &GameAmbienceStarter::ambienceKeys);
    type.Field("points", &GameAmbienceStarter::points);
    type.Field("musicFadeOut", &GameAmbienceStarter::musicFadeOut);
}

void GameAmbienceStarter::Start() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) {
        Log::Error("[GameAmbienceStarter] AudioManager bulunamadı!");
        return;
    }
    audio->StopMusic(musicFadeOut);
    for (size_t i = 0; i < ambienceKeys.size(); ++i) {
        // The list of points may be shorter than the keys or hold empty references.
        Transform* point = i < points.size() ? points[i].Get() : nullptr;
        const Vec3 at = point ? point->position() : transform().position();
        const AudioHandle loop = audio->PlayAmbience(ambienceKeys[i], at);
        // Keeps only handles that name a source, so a key that played nothing leaves no entry.
        if (audio->Resolve(loop)) loops_.push_back(loop);
    }
}

void GameAmbienceStarter::OnDestroy() {
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        // A handle that has gone stale is ignored by the service.
        for (const AudioHandle& loop : loops_)
            audio->StopAndRelease(loop);
    }
    loops_.clear();
}
