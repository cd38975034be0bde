/*
 * Asks the audio service at scene start for the track "mainmenu" with a 0.5 s cross-fade, or logs
 * an error without one.
 */
#include "foundation/Audio/MenuMusicStarter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

ENGINE_COMPONENT(MenuMusicStarter) {}

void MenuMusicStarter::Start() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) {
        Log::Error("AudioManager yok!");
        return;
    }
    audio->PlayMusic("mainmenu", 0.5f);
    Log::Info("[TEST] PlayMusic(mainmenu) çağrıldı.");
}
