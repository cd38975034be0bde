// EnemyPerception: a second sight-and-hearing model beside EnemyAI. Its sight range shrinks with
// the player's visibility upgrade and its footstep hearing with the silence upgrade; it only keeps
// what it perceives (nothing reads it to decide what the enemy does). Metres, degrees, game time.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class EnemyPerception : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> eyes;  // none: this object
    float viewDistance = 12;
    float viewHalfAngle = 60;
    uint32_t obstacleMask = 0;
    uint32_t targetMask = 0;
    float hearRadius = 8;
    bool ignoreHiddenInVision = true;
    float hiddenHearingMultiplier = 0.6f;
    bool drawGizmos = true;

    bool canSeePlayer() const { return canSeePlayer_; }
    engine::Transform* PlayerTransform() const { return player_.Get(); }
    engine::Vec3 lastSeenPlayerPos{0.0f};
    double lastSeenTime = 0;  // game time
    engine::Vec3 lastHeardPoint{0.0f};
    bool heardRecently = false;

    // Handler of the player's footstep noise.
    void OnPlayerNoise(const engine::Vec3& worldPos, float baseLoudness);
    // The sight range for the player's current visibility.
    float SightRange() const;
    // The footstep hearing radius for the player's current noise and hiding.
    float HearingRange() const;
    bool PlayerHidden() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool SightTest();
    engine::Ref<engine::Transform> player_;
    engine::Ref<engine::Behaviour> playerHide_;
    bool canSeePlayer_ = false;
    engine::Subscription noiseSub_;
};

// A placeholder component some enemy objects carry; it does nothing.
class EnemyPerception1 : public engine::Behaviour {};
