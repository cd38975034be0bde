/*
 * Runs the sound of a held valve: a hold start replaces any loop still held, and a hold end or
 * destruction hands the loop back, with a release sound on the hold end only.
 */
#include "world/Valves/ValveAudio.h"

#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

ENGINE_COMPONENT(ValveAudio) {
    type.Field("valveLoopKey", &ValveAudio::valveLoopKey);
}

void ValveAudio::OnValveHoldStart(const Vec3& position) {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    if (loopSrc) audio->StopAndRelease(loopSrc);
    loopSrc = audio->PlayAmbience(valveLoopKey, position);
}

void ValveAudio::OnValveHoldEnd() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    if (loopSrc) {
        audio->StopAndRelease(loopSrc);
        // Cleared so that OnDestroy does not release the same loop again.
        loopSrc = {};
    }
    audio->PlaySfxAt("valve_release", transform().position());
}

void ValveAudio::OnDestroy() {
    if (AudioManager* audio = AudioManager::Instance.Get(); audio && loopSrc) audio->StopAndRelease(loopSrc);
    loopSrc = {};
}
