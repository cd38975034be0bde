// SawGroupController: saws stopped or resumed together (the keypad's right code stops its group).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

class SawController;

class SawGroupController : public engine::Behaviour {
public:
    std::vector<engine::Ref<SawController>> saws;

    // Every saw of the list that still exists stops at the end of its loop.
    void StopAllGracefully();
    void ResumeAll();
};
