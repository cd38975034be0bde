/*
 * Answers a correct-code event by asking the saw group to stop and playing a sound at this
 * object's position. Either step is skipped by itself when its reference is not set.
 */
#include "world/Keypad/CodeLockEventRelay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "world/Hazards/SawGroupController.h"

using namespace engine;

ENGINE_COMPONENT(CodeLockEventRelay) {
    type.Field("sawGroup", &CodeLockEventRelay::sawGroup);
    type.Field("successSfx", &CodeLockEventRelay::successSfx);
    type.Operation("OnCorrectCodeEntered", &CodeLockEventRelay::OnCorrectCodeEntered);
}

void CodeLockEventRelay::OnCorrectCodeEntered() {
    if (SawGroupController* saws = sawGroup.Get()) saws->StopAllGracefully();
    if (successSfx) AudioSource::PlayClipAtPoint(successSfx, transform().position(), 1.0f);
}
