// FootstepEmitter: footsteps for a character moved by a CharacterController, timed by its speed:
// one step every stepInterval / speed seconds of game time (speed clamped to 1..6 m/s), the first
// as soon as it starts to move, none in the air or below 0.2 m/s.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class CharacterController;
}

class FootstepEmitter : public engine::Behaviour {
public:
    engine::Ref<engine::CharacterController> controller;
    float stepInterval = 0.45f;  // seconds at 1 m/s
    std::string footstepKey = "step_concrete";

    float timer() const { return timer_; }
    void Update() override;

private:
    float timer_ = 0;  // game seconds until the next step
};
