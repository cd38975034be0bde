/*
 * Turns physics contacts into player deaths. Both contact callbacks lead to TryHit, and useTrigger
 * decides which of them is listened to while the other is ignored. TryHit checks the saw's state,
 * the tag and the cooldown in that order before it hands the player to KillPlayerByHazard.
 */
#include "world/Hazards/HazardKillVolume.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "world/Hazards/HazardDeath.h"

using namespace engine;

ENGINE_COMPONENT(HazardKillVolume) {
    type.Field("playerTag", &HazardKillVolume::playerTag);
    type.Field("useTrigger", &HazardKillVolume::useTrigger);
    type.Field("rehitCooldown", &HazardKillVolume::rehitCooldown);
    type.Field("sawAnimator", &HazardKillVolume::sawAnimator);
    type.Field("stoppedStateName", &HazardKillVolume::stoppedStateName);
    type.Field("debugLogs", &HazardKillVolume::debugLogs);
}

void HazardKillVolume::OnTriggerEnter(Collider& other) {
    if (useTrigger) TryHit(&other.gameObject());
}

void HazardKillVolume::OnCollisionEnter(const Collision& collision) {
    if (!useTrigger) TryHit(collision.gameObject);
}

bool HazardKillVolume::IsHarmless() const {
    const Animator* anim = sawAnimator.Get();
    // Without a saw animator the volume counts as deadly all the time.
    if (!anim) return false;
    if (anim->speed <= 0.0001f) return true;
    return !stoppedStateName.empty() && anim->GetCurrentAnimatorStateInfo(0).IsName(stoppedStateName);
}

bool HazardKillVolume::TryHit(GameObject* other) {
    if (!other || IsHarmless()) return false;
    // Only the tagged object itself counts, not a child of it.
    if (!other->CompareTag(playerTag)) return false;
    const double now = Time::realtimeSinceStartup();
    // With rehitCooldown at 0.75, a hit at 10.0 s turns away a contact at 10.5 s and lets one at
    // 10.8 s through. The start value of -999 lets the first contact pass.
    if (now - lastHitTime_ < rehitCooldown) return false;
    lastHitTime_ = now;
    if (debugLogs) Log::Info("[HazardKillVolume] Player hit -> HandlePlayerDeath()");
    KillPlayerByHazard(*other);
    return true;
}
