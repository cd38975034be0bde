// EnemyHealth: the enemy's stun timer and dead flag. A stun plays for a number of seconds of game
// time and then calls back; `Die` freezes the enemy for good (its agent stops and is disabled).
// Health and damage exist for scene content; the game's own enemy is never damaged.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace engine

class EnemyHealth : public engine::Behaviour {
public:
    int32_t maxHealth = 100;
    int32_t currentHealth = 100;
    std::vector<engine::Ref<engine::Collider>> colliders;  // the object's and its children's, at creation
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;

    bool IsDead() const { return isDead_; }

    // Sets the animator bool "Stunned" for `duration` seconds of game time, then calls `onEnd`.
    // Does nothing when dead. Several stuns may run at once, each with its own callback.
    void ApplyStun(float duration, std::function<void()> onEnd);
    void TakeDamage(int32_t dmg);
    void Die();

    void Awake() override;

private:
    engine::Task CoStun(float duration, std::function<void()> onEnd);
    bool isDead_ = false;
};
