// EnemyMeleeAttack: a melee-range check with a cooldown, reading an EnemyPerception. It only
// keeps its cooldown; nothing calls its attack and its damage event does nothing.
#pragma once

#include "enemy/Enemy/EnemySenseSources.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class EnemyPerception;

class EnemyMeleeAttack : public engine::Behaviour {
public:
    engine::Ref<EnemyPerception> perception;
    engine::Ref<engine::Transform> hitOrigin;  // none: the right hand of `animator`, else this object
    engine::Ref<engine::Animator> animator;
    float attackRange = 1.6f;     // metres
    float attackCooldown = 1.2f;  // seconds of game time
    bool requireVision = true;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Behaviour> hide;

    float cooldown() const { return cd_; }
    void TryAttack();
    bool CanAttackNow() const;
    bool HasClearLOS() const;
    void CancelAttackNow();
    void AE_DealDamage() {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float cd_ = 0;
    enemysense::HideSubscriptions hideSubs_;
};
