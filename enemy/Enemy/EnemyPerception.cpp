/*
 * Records whether the player is in sight and where the player was last seen and heard. Sight is
 * tested once per Update, whereas hearing is driven by noise events while the component is
 * enabled. Both ranges are worked out afresh from the player's upgrades on use, so a change takes
 * effect at the next test.
 */
#include "enemy/Enemy/EnemyPerception.h"

#include <algorithm>

#include "enemy/Enemy/EnemySenseSources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/Player/PlayerNoiseEmitter.h"
#include "player/Player/PlayerUpgrades.h"

using namespace engine;

ENGINE_COMPONENT(EnemyPerception) {
    type.Field("eyes", &EnemyPerception::eyes);
    type.Field("viewDistance", &EnemyPerception::viewDistance);
    type.Field("viewHalfAngle", &EnemyPerception::viewHalfAngle);
    type.Field("obstacleMask", &EnemyPerception::obstacleMask);
    type.Field("targetMask", &EnemyPerception::targetMask);
    type.Field("hearRadius", &EnemyPerception::hearRadius);
    type.Field("ignoreHiddenInVision", &EnemyPerception::ignoreHiddenInVision);
    type.Field("hiddenHearingMultiplier", &EnemyPerception::hiddenHearingMultiplier);
    type.Field("drawGizmos", &EnemyPerception::drawGizmos);
}

ENGINE_COMPONENT(EnemyPerception1) {}

void EnemyPerception::Start() {
    // Comes before the player lookup and does not depend on it; without a tagged player, sight
    // stays false.
    if (!eyes) eyes = &transform();
    if (GameObject* tagged = GameObject::FindWithTag("Player")) {
        player_ = &tagged->transform();
        playerHide_ = enemysense::FindHideController(tagged);
    }
}

void EnemyPerception::OnEnable() {
    noiseSub_ = PlayerNoiseEmitter::OnNoise.Subscribe([this](Vec3 p, float loud) { OnPlayerNoise(p, loud); });
}

void EnemyPerception::OnDisable() {
    noiseSub_.Reset();
}

bool EnemyPerception::PlayerHidden() const {
    return playerHide_ && enemysense::IsHidden(playerHide_.Get());
}

// Without upgrades the multiplier is 1 and the full distance holds. At 0.5 a viewDistance of 12
// becomes 12 * 0.65 = 7.8 m, and at 0 it still leaves 3.6 m.
float EnemyPerception::SightRange() const {
    const PlayerUpgrades* up = PlayerUpgrades::Instance.Get();
    const float m = up ? up->VisibilityMultiplier() : 1.0f;
    return viewDistance * (0.3f + 0.7f * m);
}

// The multiplier is held to 0..1, giving factors from 0.5 to 1.2. A hearRadius of 8 thus spans 4
// to 9.6 m, and hiding at the default 0.6 cuts 9.6 to 5.76 m.
float EnemyPerception::HearingRange() const {
    const PlayerUpgrades* up = PlayerUpgrades::Instance.Get();
    const float m = up ? up->NoiseMultiplier() : 1.0f;
    float r = hearRadius * (m < 0 ? 0.5f : 0.5f + 0.7f * std::min(m, 1.0f));
    if (PlayerHidden()) r *= hiddenHearingMultiplier;
    return r;
}

void EnemyPerception::Update() {
    canSeePlayer_ = SightTest();
}

// Range and angle are checked before the costlier ray. The ray must meet the player first, so
// targetMask has to cover the player's layer. The last-seen values change only on success and so
// keep the latest real sighting.
bool EnemyPerception::SightTest() {
    Transform* p = player_.Get();
    if (!p || (ignoreHiddenInVision && PlayerHidden())) return false;
    const Transform& eye = eyes ? *eyes : transform();
    const float range = SightRange();
    const Vec3 to = p->position() - eye.position();
    const float d = math::Magnitude(to);
    if (d > range) return false;
    if (math::Angle(eye.forward(), to) > viewHalfAngle) return false;
    RaycastHit hit;
    if (!Physics::Raycast(eye.position(), to, hit, range, obstacleMask | targetMask,
                          QueryTriggerInteraction::Ignore))
        return false;
    const Transform* t = hit.collider ? &hit.collider->transform() : hit.transform;
    if (!t || !t->IsChildOf(*p)) return false;
    lastSeenPlayerPos = p->position();
    lastSeenTime = Time::time();
    return true;
}

// Only distance from this object counts; walls and the reported loudness play no part.
void EnemyPerception::OnPlayerNoise(const Vec3& worldPos, float /*baseLoudness*/) {
    if (math::Distance(transform().position(), worldPos) > HearingRange()) return;
    lastHeardPoint = worldPos;
    heardRecently = true;
}
