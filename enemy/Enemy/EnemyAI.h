// EnemyAI: the antagonist. Each frame it senses the player (sight cone and ray, proximity
// hearing), runs the flashlight stun meter and advances a five-state machine that drives its
// navigation agent: Patrol walks the route and stands at each point, Chase runs to the player (or
// to where it believes the player is), Search walks to that belief and gives up after a while,
// Attack swings at the player (one landed hit kills, through the day counter), Stunned stands
// still until the stun timer of its EnemyHealth runs out. It also reacts to the player hiding and
// respawning and to noises on the noise bus. Lengths are metres, angles degrees, times seconds of
// game time, speeds metres per second. Sits beside a NavMeshAgent, an EnemyHealth and an Animator.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "enemy/Enemy/EnemySenseSources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "foundation/Audio/AudioHandle.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class DifficultyProfile;
class EnemyHealth;
class FPSCharacterController;
class PlayerDeath;

class EnemyAI : public engine::Behaviour {
public:
    enum class State : int32_t { Patrol = 0, Chase = 1, Search = 2, Attack = 3, Stunned = 4 };

    // References (scene content; see Awake and Start for what is filled in when empty).
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> playerCamera;
    engine::Ref<FPSCharacterController> playerController;
    engine::Ref<engine::Behaviour> flashlight;  // a StunLight
    engine::Ref<EnemyHealth> health;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Behaviour> playerHide;  // the player's hide controller
    engine::Ref<engine::NavMeshAgent> agent;

    // State machine and navigation.
    bool respectHiding = true;
    std::vector<engine::Ref<engine::Transform>> patrolPoints;  // visited in order, cyclically
    float waitAtPoint = 1.5f;
    float patrolSpeed = 2.0f;
    float chaseSpeed = 3.8f;
    float chaseStoppingDistance = 1.2f;
    bool clampDestinations = true;
    float clampRadius = 2.0f;
    std::string walkableAreaName = "Walkable";
    float chaseLoseTime = 3.0f;
    float searchDuration = 4.0f;
    bool antiCampEnabled = true;
    float backoffDistance = 3.0f;
    float hiddenForgetCooldown = 5.0f;
    float ignoreSeeDurationAfterRespawn = 0.75f;
    float attackRange = 1.8f;
    bool debugAttackProbe = false;
    bool debugLogs = false;

    // Senses and the flashlight stun.
    float viewDistance = 12.0f;
    float viewAngle = 70.0f;  // half-angle
    uint32_t obstacleMask = 0;
    float hearingRadius = 8.0f;
    float hiddenHearMultiplier = 0.6f;
    bool ignoreHearingWhileHidden = true;
    bool enableFlashlightStun = true;
    float stunBuildRate = 1.2f;  // meter per second in the light
    float stunThreshold = 2.0f;
    float stunDuration = 2.4f;
    float flashlightEffectiveDistance = 10.0f;
    float lookAlignmentNeeded = 0.85f;  // cosine

    // Attack and sound loops.
    float attackCooldown = 1.2f;
    float attackLockDuration = 0.4f;
    bool useAnimationEvent = false;
    bool backupDamageIfNoEvent = true;
    float backupDamageDelay = 0.15f;
    std::string attackStateName = "Attack";
    std::string attackTriggerName = "Attack";
    engine::Ref<engine::Transform> hitOrigin;
    float hitRadius = 0.65f;
    bool useDayManager = true;
    std::string heartBeatKey = "heart_beat";
    std::string chaseLoopKey = "enemy_chase";
    std::string hitKey = "enemy_hit";
    float heartStartDist = 10.0f;
    float heartStopDist = 12.0f;
    float debugEvery = 0.25f;

    // Copies the difficulty's thirteen enemy values; nothing for null.
    void ApplyDifficulty(const DifficultyProfile* p);
    void SwitchState(State s);
    void SafeGo(const engine::Vec3& desired);
    void GoNextPatrol();
    engine::Transform* GetNearestPatrolFrom(const engine::Vec3& pos) const;

    bool CanSeePlayer() const;
    bool CanHearPlayer() const;
    bool HasClearLOS() const;
    bool HasClearLOSFrom(const engine::Vec3& from, const engine::Vec3& to) const;
    bool PlayerUndetectableByDifficulty() const;
    engine::Vec3 GetPlayerAimPoint(const engine::Transform& pl) const;

    void OnPlayerHidden();
    void OnPlayerRevealed() {}
    void HandleGlobalNoise(const engine::Vec3& pos, float loudness);
    void OnPlayerRespawned();

    void UpdateFlashlightStun(bool canSeeNow);
    void DecayStun();
    void Stun();
    void OnStunEnd();

    void DoAttack();
    void AnimEvent_DealDamage();
    engine::Task CoBackupDealDamage(float delay);
    void StartChaseAudio();
    void StopChaseAudio();
    void StopHeartbeatAudioImmediate();
    void UpdateHeartbeatAudio();
    void DebugAttackProbe();

    // Read-outs for the tuning panel, tests and figures.
    State state() const { return state_; }
    float stunMeter() const { return stunMeter_; }
    bool hasLastKnown() const { return hasLastKnown_; }
    const engine::Vec3& lastKnownPos() const { return lastKnownPos_; }
    float searchTimer() const { return searchTimer_; }
    int patrolIndex() const { return patrolIndex_; }
    bool HoldsChaseLoop() const { return static_cast<bool>(chaseLoopSrc_); }
    bool HoldsHeartbeat() const { return static_cast<bool>(heartLoopSrc_); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TickPatrol(bool canSee, bool canHear, float dt);
    void TickChase(bool canSee, bool canHear);
    void TickSearch(bool canSee, bool canHear, float dt);
    void TickAttack(bool canSee, float dt);
    void SwingStep(float dt);
    void GoBackOff();
    bool PlayerHiddenNow() const;
    bool RayVerdict(const engine::Vec3& eye, const engine::Vec3& dir, float dist) const;
    PlayerDeath* FindTargetDeath() const;
    void Resume();
    void Stop();

    State state_ = State::Patrol;
    int patrolIndex_ = 0;
    float waitTimer_ = 0;
    float timeSinceSeen_ = std::numeric_limits<float>::infinity();
    float timeSinceHeard_ = std::numeric_limits<float>::infinity();
    float searchTimer_ = 0;
    engine::Vec3 lastKnownPos_{0.0f};
    bool hasLastKnown_ = false;
    int32_t navAreaMask_ = -1;
    double hiddenCooldownUntil_ = -1;
    double ignoreSeeUntil_ = -1;
    int32_t attackStateHash_ = 0;
    int32_t attackTriggerHash_ = 0;
    float stunMeter_ = 0;
    double nextAttackTime_ = 0;
    double lastHitTime_ = -999;
    float hitLockout_ = 0.15f;
    double attackLockUntil_ = -1;
    bool swingDealt_ = false;
    AudioHandle chaseLoopSrc_;
    AudioHandle heartLoopSrc_;
    double nextProbeTime_ = 0;

    engine::Subscription respawnSub_, noiseSub_;
    enemysense::HideSubscriptions hideSubs_;
};
