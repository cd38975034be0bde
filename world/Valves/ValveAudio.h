// ValveAudio: a looping turning sound for a valve held down, and a release sound when let go.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "foundation/Audio/AudioHandle.h"

class ValveAudio : public engine::Behaviour {
public:
    std::string valveLoopKey = "valve_turn_loop";
    AudioHandle loopSrc;  // state: the loop in use, the audio service's until handed back

    void OnValveHoldStart(const engine::Vec3& position);
    void OnValveHoldEnd();
    void OnDestroy() override;
};
