// LeverSwitch: the lever that opens a door once the generator runs. A pull plays the lever's
// animation, waits (game time) for it, plays the door's animation and unlocks and opens the
// linked door scripts. Without power it only says so.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
}
class DoorController;
class DoubleDoorController;
class DoubleDoorController_Anim;
class GeneratorController;

class LeverSwitch : public engine::Behaviour {
public:
    engine::Ref<GeneratorController> generator;  // none: no power needed
    engine::Ref<DoorController> doorA;
    engine::Ref<DoubleDoorController> doorB;
    engine::Ref<DoubleDoorController_Anim> doorAnim;
    engine::Ref<engine::Animator> leverAnimator;
    engine::Ref<engine::Animator> doorAnimator;
    std::string commonTrigger = "Pull";
    std::string leverStateName;  // empty: wait leverToDoorDelay instead
    std::string doorOpenStateName = "Open";
    float leverToDoorDelay = 0.5f;                          // seconds of game time
    engine::AssetRef<engine::AudioClip> leverSfx, doorSfx;  // played at the lever
    std::string needGenMsg = "Jeneratörü açmalısın.";
    bool openDoorOnUnlock = true;
    bool oneShot = true;
    bool debugLogs = false;
    float leverEnterTimeout = 0.3f;   // seconds of game time
    float leverFinishTimeout = 1.5f;  // seconds of game time

    // True when the pull sequence started.
    [[nodiscard]] bool TryToggle();
    bool used() const { return used_; }
    bool running() const { return running_; }

private:
    engine::Task CoSequence();
    void Debug(const std::string& line, bool warning = false) const;
    bool used_ = false;
    bool running_ = false;
};
