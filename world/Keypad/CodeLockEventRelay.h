// CodeLockEventRelay: an operation for scene events after a right code: stops a saw group and
// plays a success sound at the relay.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class SawGroupController;

class CodeLockEventRelay : public engine::Behaviour {
public:
    engine::Ref<SawGroupController> sawGroup;        // optional
    engine::AssetRef<engine::AudioClip> successSfx;  // optional

    void OnCorrectCodeEntered();
};
