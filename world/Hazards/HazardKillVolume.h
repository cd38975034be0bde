// HazardKillVolume: the kill volume of a saw blade. It kills the player on trigger entry (or on
// collision), at most once per `rehitCooldown` seconds of real time, and is harmless while its
// saw's animator is stopped.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

class HazardKillVolume : public engine::Behaviour {
public:
    std::string playerTag = "Player";
    bool useTrigger = true;                     // kill on trigger entry; false: on collision
    float rehitCooldown = 0.75f;                // seconds of real time between two kills
    engine::Ref<engine::Animator> sawAnimator;  // optional: the saw whose stop makes this harmless
    std::string stoppedStateName;               // optional: a layer-0 state that counts as stopped
    bool debugLogs = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // True while the saw stands still (speed at most 0.0001, or in its stopped state).
    bool IsHarmless() const;
    // One contact with `other`; returns true when it killed.
    bool TryHit(engine::GameObject* other);

private:
    double lastHitTime_ = -999.0;  // real time of the last kill
};
