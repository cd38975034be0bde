/*
 * Registers the listener with the audio system while it is enabled; without a system instance,
 * both callbacks do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT(AudioListener) {}

void AudioListener::OnEnable() {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Register(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = AudioSystem::Instance()) audio->Unregister(*this);
}

}  // namespace engine
