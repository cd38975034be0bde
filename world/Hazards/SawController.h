// SawController: one spinning saw whose animator loops a spin state. A graceful stop lets the loop
// that is playing run to its end (at most `maxWait` seconds of game time) and then freezes the
// blade there (animator speed 0) or moves it to an idle state; Resume sets the speed back to 1.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
}

class SawController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;  // none: the first animator among the children
    int layer = 0;                           // the layer whose current state is the spin loop
    bool freezeBySpeed = true;
    std::string idleStateName;  // used when not freezing by speed
    float crossfade = 0.05f;    // fraction of the idle state's length
    float maxWait = 10.0f;      // seconds of game time

    void Awake() override;

    // Starts the stop when the saw's object is active; otherwise nothing.
    void RequestStopGracefully();
    // Speed back to 1 (an idle state reached by a stop is not left).
    void Resume();
    // True while a requested stop waits for the loop to end.
    bool IsStopping() const { return IsTaskRunning(stopTask_); }

private:
    engine::Task CoStopGracefully();
    engine::TaskHandle stopTask_;
};
