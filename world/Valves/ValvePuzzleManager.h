// ValvePuzzleManager: the valve puzzle. It holds the valves with a target number of right and left
// turns each; once every valve has its handle and every count equals its target, the water drains
// (the drain animation) and, a moment later, the valves stop working.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
}
class ValveController;

class ValvePuzzleManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<ValveController>> valves;  // in index order
    std::vector<int32_t> targetRight, targetLeft;      // per valve; made as long as `valves`
    engine::Ref<engine::Animator> drainAnimator;
    std::string drainTrigger = "Drain";
    std::string drainState;                 // played when the animator has no drain trigger
    float afterDrainDisableSeconds = 0.2f;  // game time between the draining and disabling the valves
    bool requireAllInstalledBeforeTurning = true;
    bool lockWhenSolved = true;
    std::string needAllInstalledMsg = "Önce tüm vana kollarını tak.";
    bool clampToTarget = true;  // counts never rise above their targets
    bool oneShot = true;
    bool debugLogs = false;
    bool IsSolved = false;  // state

    void Awake() override;

    // A valve was turned or got its handle: caps its counts and checks for the solution.
    void OnValveChanged(ValveController* who);
    bool AllInstalled() const;

    engine::Task CoSolve();
};
