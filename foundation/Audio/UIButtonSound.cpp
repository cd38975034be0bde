/*
 * Clicks and submits go through Play and are then logged, while pointer down reaches it just when
 * its flag is set; Play picks the interface or the effect route of SoundManager, at volume 1.
 */
#include "foundation/Audio/UIButtonSound.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/SoundManager.h"

using namespace engine;

ENGINE_COMPONENT(UIButtonSound) {
    type.Field("soundKey", &UIButtonSound::soundKey);
    type.Field("useUISend", &UIButtonSound::useUISend);
    type.Field("playOnPointerDown", &UIButtonSound::playOnPointerDown);
}

void UIButtonSound::Play() {
    if (useUISend) {
        SoundManager::PlayUI(soundKey, 1);
    } else {
        SoundManager::PlaySFX(soundKey, 1);
    }
}

void UIButtonSound::OnPointerClick(PointerEventData&) {
    Play();
    Log::Info("[UIButtonSound] Click -> " + soundKey);
}

void UIButtonSound::OnSubmit() {
    Play();
    Log::Info("[UIButtonSound] Submit -> " + soundKey);
}

// The press sound comes on top of the click's, not in its place.
void UIButtonSound::OnPointerDown(PointerEventData&) {
    if (playOnPointerDown) Play();
}
