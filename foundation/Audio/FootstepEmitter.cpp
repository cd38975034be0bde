/*
 * Counts a timer down each frame at a rate set by walking speed and plays one footstep through the
 * AudioManager when it runs out.
 */
#include "foundation/Audio/FootstepEmitter.h"

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

ENGINE_COMPONENT(FootstepEmitter) {
    type.Field("controller", &FootstepEmitter::controller);
    type.Field("stepInterval", &FootstepEmitter::stepInterval);
    type.Field("footstepKey", &FootstepEmitter::footstepKey);
}

namespace {
constexpr float kMinSpeed = 0.2f;  // m/s
}

void FootstepEmitter::Update() {
    CharacterController* c = controller.Get();
    const float speed = c ? glm::length(c->velocity()) : 0.0f;
    // Written as a negated test so that a NaN speed also counts as standing still.
    if (!c || !c->isGrounded() || !(speed > kMinSpeed)) {
        timer_ = 0;  // the first step of the next walk sounds at once
        return;
    }
    // At 3 m/s an interval of 0.45 runs out in 0.15 s.
    timer_ -= Time::deltaTime() * math::Clamp(speed, 1.0f, 6.0f);
    if (timer_ > 0) return;
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->PlayFootstep(footstepKey, transform().position());
    // At most one step sounds per frame.
    timer_ = stepInterval;
}
