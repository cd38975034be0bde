/*
 * Decides whether a melee attack could start now and keeps the cooldown between attacks.
 * CanAttackNow combines hiding, sight, distance and a ray test; TryAttack starts the cooldown when
 * that passes, and Update runs it down. The hide signal sets the cooldown too, for as long as the
 * component is enabled.
 */
#include "enemy/Enemy/EnemyMeleeAttack.h"

#include "enemy/Enemy/EnemyPerception.h"
#include "enemy/Enemy/EnemySenseSources.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

ENGINE_COMPONENT(EnemyMeleeAttack) {
    type.Field("perception", &EnemyMeleeAttack::perception);
    type.Field("hitOrigin", &EnemyMeleeAttack::hitOrigin);
    type.Field("animator", &EnemyMeleeAttack::animator);
    type.Field("attackRange", &EnemyMeleeAttack::attackRange);
    type.Field("attackCooldown", &EnemyMeleeAttack::attackCooldown);
    type.Field("requireVision", &EnemyMeleeAttack::requireVision);
    type.Field("player", &EnemyMeleeAttack::player);
    type.Field("hide", &EnemyMeleeAttack::hide);
    type.Operation("TryAttack", &EnemyMeleeAttack::TryAttack);
    type.Operation("AE_DealDamage", &EnemyMeleeAttack::AE_DealDamage);
}

void EnemyMeleeAttack::Start() {
    if (!hitOrigin) {
        // Only a humanoid rig is asked for the bone; if that yields nothing, the second test falls
        // back to this object.
        if (Animator* anim = animator.Get(); anim && anim->isHuman())
            hitOrigin = anim->GetBoneTransform("RightHand");
        if (!hitOrigin) hitOrigin = &transform();
    }
    if (!player) {
        if (GameObject* tagged = GameObject::FindWithTag("Player")) player = &tagged->transform();
    }
    // Needs the player found just above, and leaves a controller set in the scene alone.
    if (!hide && player) hide = enemysense::FindHideController(&player->gameObject());
}

void EnemyMeleeAttack::OnEnable() {
    hideSubs_ = enemysense::SubscribeHideEvents([this] { CancelAttackNow(); }, [] {});
}

void EnemyMeleeAttack::OnDisable() {
    // Assigning an empty set drops the old subscriptions, so hiding no longer reaches this object.
    hideSubs_ = {};
}

void EnemyMeleeAttack::Update() {
    if (cd_ > 0) cd_ -= Time::deltaTime();
}

// Cheap tests come first and the ray last. With requireVision off, only hiding and distance count
// and no perception is needed.
bool EnemyMeleeAttack::CanAttackNow() const {
    const Transform* p = player.Get();
    if (!p || (hide && enemysense::IsHidden(hide.Get()))) return false;
    if (requireVision && (!perception || !perception->canSeePlayer())) return false;
    const Vec3 from = hitOrigin ? hitOrigin->position() : transform().position();
    if (math::Distance(from, p->position()) > attackRange) return false;
    return !requireVision || HasClearLOS();
}

bool EnemyMeleeAttack::HasClearLOS() const {
    const EnemyPerception* per = perception.Get();
    const Transform* p = player.Get();
    if (!per || !p) return false;
    const Vec3 from = per->eyes ? per->eyes->position() : transform().position() + Vec3(0, 1.6f, 0);
    const Vec3 to = p->position() + Vec3(0, 1.2f, 0);
    RaycastHit hit;
    // The first thing hit must belong to the player, so the masks have to include the player's
    // layer; hitting nothing counts as no line of sight.
    if (!Physics::Raycast(from, to - from, hit, 50.0f, per->obstacleMask | per->targetMask,
                          QueryTriggerInteraction::Ignore))
        return false;
    const Transform* t = hit.collider ? &hit.collider->transform() : hit.transform;
    return t && t->IsChildOf(*p);
}

void EnemyMeleeAttack::TryAttack() {
    if (cd_ <= 0 && CanAttackNow()) cd_ = attackCooldown;
}

void EnemyMeleeAttack::CancelAttackNow() {
    // Overwrites the timer instead of adding to it: with a cooldown of 1.2 s it becomes 0.6 s,
    // whether 1.1 s or nothing was left.
    cd_ = attackCooldown * 0.5f;
}
