// FPSFootstepAudio: a plainer footstep player for scenes without the keyed audio service. Plays a
// random clip of `walkClips` (of `crouchClips` while crouched, when it has any) once on its own
// audio source every `stepInterval` seconds of game time (x 1.5 crouched) while the body walks.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "player/Player/FootstepVelocity.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine
class FPSCharacterController;

class FPSFootstepAudio : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::AssetRef<engine::AudioClip>> walkClips;
    std::vector<engine::AssetRef<engine::AudioClip>> crouchClips;
    float stepInterval = 0.5f;  // seconds of game time
    engine::Ref<FPSCharacterController> controller;
    engine::Ref<engine::Rigidbody> rb;

    void FixedUpdate() override;
    void Update() override;
    // One random clip of the posture's list; a warning and nothing when there is none.
    void PlayFootstep();

    float stepTimer() const { return stepTimer_; }

private:
    float stepTimer_ = 0;
    FootstepVelocity velocity_;
};
