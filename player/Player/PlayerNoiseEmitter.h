// PlayerNoiseEmitter: the player's steps as noise for whatever listens (the enemy's hearing). Each
// step while the body moves raises OnNoise with the body's position and a loudness: baseLoudness
// walking, x sprintLoudness during a sprint. Steps come every baseStepInterval / speed seconds of
// game time, the speed clamped to 0.5..3 m/s; the first one as soon as the body starts to move.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "player/Player/FootstepVelocity.h"

namespace engine {
class Rigidbody;
}

class PlayerNoiseEmitter : public engine::Behaviour {
public:
    // (world position, loudness); raised on the main thread from the emitter's Update.
    static engine::Event<engine::Vec3, float> OnNoise;

    float baseStepInterval = 0.35f;  // seconds at 1 m/s
    float moveThreshold = 0.1f;      // m/s, horizontal
    float baseLoudness = 1.0f;
    float sprintLoudness = 1.6f;
    engine::Ref<engine::Rigidbody> rb;  // taken from the emitter's own object at scene start

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // An enabled SprintController on an active object is sprinting.
    static bool SprintActive();

    float stepTimer() const { return stepTimer_; }

private:
    float stepTimer_ = 0;
    FootstepVelocity velocity_;
};
