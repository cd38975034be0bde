/*
 * Keeps the enemy's health count, dead flag and timed stuns. ApplyStun starts a coroutine that
 * raises an animator flag, waits and calls back, while TakeDamage counts down and hands over to
 * Die.
 */
#include "enemy/Enemy/EnemyHealth.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

using namespace engine;

ENGINE_COMPONENT(EnemyHealth) {
    type.Field("maxHealth", &EnemyHealth::maxHealth);
    type.Operation("Die", &EnemyHealth::Die);
}

void EnemyHealth::Awake() {
    currentHealth = maxHealth;
    std::vector<Collider*> found;
    GetComponentsInChildren<Collider>(found, true);
    colliders.assign(found.begin(), found.end());
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
}

void EnemyHealth::ApplyStun(float duration, std::function<void()> onEnd) {
    if (isDead_) return;
    StartTask(CoStun(duration, std::move(onEnd)));
}

Task EnemyHealth::CoStun(float duration, std::function<void()> onEnd) {
    if (Animator* anim = animator.Get()) anim->SetBool("Stunned", true);
    // A negative duration counts as zero, so the callback is still reached.
    co_await WaitSeconds(std::max(0.0f, duration));
    if (Animator* anim = animator.Get()) anim->SetBool("Stunned", false);
    if (onEnd) onEnd();
}

void EnemyHealth::TakeDamage(int32_t dmg) {
    if (isDead_) return;
    // Not clamped: from 100, four hits of 30 leave -20, and the test below then calls Die.
    currentHealth -= dmg;
    if (Animator* anim = animator.Get()) anim->SetTrigger("Hit");
    if (currentHealth <= 0) Die();
}

void EnemyHealth::Die() {
    // From here on TakeDamage and ApplyStun return early.
    isDead_ = true;
    if (NavMeshAgent* a = agent.Get()) {
        a->SetIsStopped(true);
        a->SetEnabled(false);
    }
    if (Animator* anim = animator.Get()) anim->SetBool("Dead", true);
}
