/*
 * Measures speed on the fixed step and turns it into noise events in the frame update, using a
 * countdown that shortens as the body speeds up. Listeners subscribe to one static event, so they
 * need no reference to the player.
 */
#include "player/Player/PlayerNoiseEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player/SprintController.h"

using namespace engine;

ENGINE_COMPONENT(PlayerNoiseEmitter) {
    type.Field("baseStepInterval", &PlayerNoiseEmitter::baseStepInterval);
    type.Field("moveThreshold", &PlayerNoiseEmitter::moveThreshold);
    type.Field("baseLoudness", &PlayerNoiseEmitter::baseLoudness);
    type.Field("sprintLoudness", &PlayerNoiseEmitter::sprintLoudness);
}

Event<Vec3, float> PlayerNoiseEmitter::OnNoise;

void PlayerNoiseEmitter::Start() {
    rb = GetComponent<Rigidbody>();
}

void PlayerNoiseEmitter::FixedUpdate() {
    if (const Rigidbody* body = rb.Get()) velocity_.Sample(*body, Time::fixedDeltaTime());
}

bool PlayerNoiseEmitter::SprintActive() {
    for (SprintController* sprint : FindObjectsOfType<SprintController>()) {
        if (sprint->enabled() && sprint->isSprinting) return true;
    }
    return false;
}

void PlayerNoiseEmitter::Update() {
    if (!rb) return;
    const float speed = velocity_.horizontalSpeed();
    if (speed <= moveThreshold) {
        // Standing still clears the wait, so the next movement is heard at once.
        stepTimer_ = 0;
        return;
    }
    stepTimer_ -= Time::deltaTime();
    if (stepTimer_ > 0) return;
    // The sprint lookup searches the scene, so it runs just when a step is due and someone
    // listens.
    if (OnNoise.HasSubscribers())
        OnNoise.Raise(transform().position(), baseLoudness * (SprintActive() ? sprintLoudness : 1.0f));
    // At 2 m/s the default gives 0.175 s. The clamp bounds the wait between about 0.117 s and 0.7
    // s, however fast or slow the body moves.
    stepTimer_ = baseStepInterval / math::Clamp(speed, 0.5f, 3.0f);
}
