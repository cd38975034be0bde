/*
 * Runs one enemy as a state machine that patrols, chases, searches, attacks or sits out a stun.
 * Each frame Update turns sight and hearing into two flags and a believed player position, lets
 * the flashlight fill the stun meter, then ticks the current state. Hide, noise and respawn
 * events, subscribed while the component is enabled, change the same belief, timers and state from
 * outside that tick. State changes go through SwitchState, which keeps the agent and the chase
 * loop in step, and destinations go through SafeGo. A swing begins in SwingStep and deals its
 * damage in DoAttack, at once, on an animation event or from a delayed backup task.
 */
#include "enemy/Enemy/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "enemy/Enemy/EnemyHealth.h"
#include "enemy/Noise/NoiseSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "player/Tools/PlayerToolManager.h"
#include "run/Days/DayManager.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/DifficultMode/DifficultyProfile.h"

using namespace engine;

namespace {

constexpr float kEyeHeight = 1.7f;     // the enemy's eye above its feet
constexpr float kLitHeight = 1.6f;     // where the flashlight has to land on it
constexpr float kTargetHeight = 1.6f;  // the player's sighted point above the player's feet

// A null on either side counts as no match, so callers can pass the result of a raycast or an
// empty Ref without checking first.
bool SameOrUnder(const Transform* hit, const Transform* owner) {
    return hit && owner && (hit == owner || hit->IsChildOf(*owner));
}

const char* StateName(EnemyAI::State s) {
    switch (s) {
        case EnemyAI::State::Patrol:
            return "Patrol";
        case EnemyAI::State::Chase:
            return "Chase";
        case EnemyAI::State::Search:
            return "Search";
        case EnemyAI::State::Attack:
            return "Attack";
        case EnemyAI::State::Stunned:
            return "Stunned";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point here when a state is added.
    return "?";
}

}  // namespace

template <>
struct engine::EnumNames<EnemyAI::State> {
    static const std::vector<std::pair<std::string, EnemyAI::State>>& Get() {
        // Built once, on the first call, and returned by reference afterwards. A new state needs
        // an entry here as well as in StateName.
        static const std::vector<std::pair<std::string, EnemyAI::State>> names = {
            {"Patrol", EnemyAI::State::Patrol},
            {"Chase", EnemyAI::State::Chase},
            {"Search", EnemyAI::State::Search},
            {"Attack", EnemyAI::State::Attack},
            {"Stunned", EnemyAI::State::Stunned}};
        return names;
    }
};

// Ties each string name to a member. The runtime state (timers, belief, audio handles, hashes) is
// left out, and so is the agent, which Awake fetches itself.
ENGINE_COMPONENT(EnemyAI) {
    type.Field("player", &EnemyAI::player);
    type.Field("playerCamera", &EnemyAI::playerCamera);
    type.Field("playerController", &EnemyAI::playerController);
    type.Field("flashlight", &EnemyAI::flashlight);
    type.Field("health", &EnemyAI::health);
    type.Field("animator", &EnemyAI::animator);
    type.Field("playerHide", &EnemyAI::playerHide);
    type.Field("respectHiding", &EnemyAI::respectHiding);
    type.Field("patrolPoints", &EnemyAI::patrolPoints);
    type.Field("waitAtPoint", &EnemyAI::waitAtPoint);
    type.Field("patrolSpeed", &EnemyAI::patrolSpeed);
    type.Field("chaseSpeed", &EnemyAI::chaseSpeed);
    type.Field("chaseStoppingDistance", &EnemyAI::chaseStoppingDistance);
    type.Field("clampDestinations", &EnemyAI::clampDestinations);
    type.Field("clampRadius", &EnemyAI::clampRadius);
    type.Field("walkableAreaName", &EnemyAI::walkableAreaName);
    type.Field("chaseLoseTime", &EnemyAI::chaseLoseTime);
    type.Field("searchDuration", &EnemyAI::searchDuration);
    type.Field("antiCampEnabled", &EnemyAI::antiCampEnabled);
    type.Field("backoffDistance", &EnemyAI::backoffDistance);
    type.Field("hiddenForgetCooldown", &EnemyAI::hiddenForgetCooldown);
    type.Field("ignoreSeeDurationAfterRespawn", &EnemyAI::ignoreSeeDurationAfterRespawn);
    type.Field("attackRange", &EnemyAI::attackRange);
    type.Field("debugAttackProbe", &EnemyAI::debugAttackProbe);
    type.Field("debugLogs", &EnemyAI::debugLogs);
    type.Field("viewDistance", &EnemyAI::viewDistance);
    type.Field("viewAngle", &EnemyAI::viewAngle);
    type.Field("obstacleMask", &EnemyAI::obstacleMask);
    type.Field("hearingRadius", &EnemyAI::hearingRadius);
    type.Field("hiddenHearMultiplier", &EnemyAI::hiddenHearMultiplier);
    type.Field("ignoreHearingWhileHidden", &EnemyAI::ignoreHearingWhileHidden);
    type.Field("enableFlashlightStun", &EnemyAI::enableFlashlightStun);
    type.Field("stunBuildRate", &EnemyAI::stunBuildRate);
    type.Field("stunThreshold", &EnemyAI::stunThreshold);
    type.Field("stunDuration", &EnemyAI::stunDuration);
    type.Field("flashlightEffectiveDistance", &EnemyAI::flashlightEffectiveDistance);
    type.Field("lookAlignmentNeeded", &EnemyAI::lookAlignmentNeeded);
    type.Field("attackCooldown", &EnemyAI::attackCooldown);
    type.Field("attackLockDuration", &EnemyAI::attackLockDuration);
    type.Field("useAnimationEvent", &EnemyAI::useAnimationEvent);
    type.Field("backupDamageIfNoEvent", &EnemyAI::backupDamageIfNoEvent);
    type.Field("backupDamageDelay", &EnemyAI::backupDamageDelay);
    type.Field("attackStateName", &EnemyAI::attackStateName);
    type.Field("attackTriggerName", &EnemyAI::attackTriggerName);
    type.Field("hitOrigin", &EnemyAI::hitOrigin);
    type.Field("hitRadius", &EnemyAI::hitRadius);
    type.Field("useDayManager", &EnemyAI::useDayManager);
    type.Field("heartBeatKey", &EnemyAI::heartBeatKey);
    type.Field("chaseLoopKey", &EnemyAI::chaseLoopKey);
    type.Field("hitKey", &EnemyAI::hitKey);
    type.Field("heartStartDist", &EnemyAI::heartStartDist);
    type.Field("heartStopDist", &EnemyAI::heartStopDist);
    type.Field("debugEvery", &EnemyAI::debugEvery);
    type.Operation("AnimEvent_DealDamage", &EnemyAI::AnimEvent_DealDamage);
    type.Operation("Stun", &EnemyAI::Stun);
}

// References already set are kept; only the empty ones are looked up on the enemy's own object.
// The attack names are hashed here once, so changing attackStateName or attackTriggerName later
// does not change what SwingStep plays.
void EnemyAI::Awake() {
    agent = GetComponent<NavMeshAgent>();
    if (!health) health = GetComponent<EnemyHealth>();
    if (!animator) animator = GetComponent<Animator>();
    attackStateHash_ = Animator::StringToHash(attackStateName);
    attackTriggerHash_ = Animator::StringToHash(attackTriggerName);
    const int area = NavMesh::GetAreaFromName(walkableAreaName);
    // Turns an area index into a one-bit mask, so area 3 gives 1u << 3 = 8. An unknown name yields
    // a negative index, which must not be shifted, and the mask then keeps its earlier value. The
    // shift is done unsigned so that bit 31 is reachable too.
    if (area >= 0) navAreaMask_ = static_cast<int32_t>(1u << area);
}

void EnemyAI::Start() {
    if (!player) {
        if (GameObject* tagged = GameObject::FindWithTag("Player")) player = &tagged->transform();
    }
    // The hide controller, camera and movement controller are all found through the player, so the
    // lookup of the player by tag has to come first.
    if (!playerHide && player) playerHide = enemysense::FindHideController(&player->gameObject());
    // The player's camera, controller and the flashlight belong to other objects of the scene;
    // take them from the player and the scene when the enemy's content does not name them.
    if (player && !playerCamera) {
        if (GameObject* cam = GameObject::FindWithTag("MainCamera");
            cam && cam->transform().IsChildOf(*player))
            playerCamera = &cam->transform();
    }
    if (player && !playerController)
        playerController = player->gameObject().GetComponent<FPSCharacterController>();
    if (!flashlight) flashlight = enemysense::FindFlashlight();
    if (NavMeshAgent* a = agent.Get()) {
        a->SetAutoRepath(true);
        a->SetAutoTraverseOffMeshLink(false);
    }
    // The first leg starts before the difficulty is applied. That does no harm to the speed, since
    // TickPatrol sets patrolSpeed on the agent again every frame.
    GoNextPatrol();
    if (DifficultyManager* dm = DifficultyManager::Instance.Get()) ApplyDifficulty(dm->CurrentProfile());
    if (!hitOrigin) {
        // The bone lookup is tried on humanoid rigs only; any other enemy strikes from its own
        // transform.
        if (Animator* anim = animator.Get(); anim && anim->isHuman())
            if (Transform* hand = anim->GetBoneTransform("RightHand")) hitOrigin = hand;
        if (!hitOrigin) hitOrigin = &transform();
    }
    if (!player) {
        if (PlayerDeath* death = FindObjectOfType<PlayerDeath>()) player = &death->transform();
    }
}

void EnemyAI::OnEnable() {
    // The handlers capture this, so the subscriptions are held in members and dropped in
    // OnDisable. An enemy that is switched off then no longer reacts to hiding, noises or
    // respawns.
    hideSubs_ = enemysense::SubscribeHideEvents([this] { OnPlayerHidden(); }, [this] { OnPlayerRevealed(); });
    noiseSub_ =
        NoiseSystem::OnNoise.Subscribe([this](const Vec3& p, float loud) { HandleGlobalNoise(p, loud); });
    respawnSub_ = PlayerDeath::OnPlayerRespawned.Subscribe([this] { OnPlayerRespawned(); });
}

void EnemyAI::OnDisable() {
    hideSubs_ = {};
    noiseSub_.Reset();
    respawnSub_.Reset();
    StopChaseAudio();
    StopHeartbeatAudioImmediate();
}

// Overwrites the values set in content with those of the profile; a null profile leaves them as
// they are. These are copies, while enemyCannotDetectPlayer is read from the current profile on
// every sense check.
void EnemyAI::ApplyDifficulty(const DifficultyProfile* p) {
    if (!p) return;
    viewDistance = p->viewDistance;
    viewAngle = p->viewAngle;
    hearingRadius = p->hearingRadius;
    patrolSpeed = p->patrolSpeed;
    chaseSpeed = p->chaseSpeed;
    attackRange = p->attackRange;
    attackCooldown = p->attackCooldown;
    enableFlashlightStun = p->flashlightStunEnabled;
    stunBuildRate = p->stunBuildRate;
    stunThreshold = p->stunThreshold;
    stunDuration = p->stunDuration;
    flashlightEffectiveDistance = p->flashlightEffectiveDistance;
    lookAlignmentNeeded = p->lookAlignmentNeeded;
}

void EnemyAI::Update() {
    const float dt = Time::deltaTime();
    NavMeshAgent* a = agent.Get();
    // Death is handled before anything else: the agent is halted, both loops are silenced, and
    // neither senses nor state run. It repeats each frame, which is harmless because the audio
    // stops do nothing once their handles are empty.
    if (EnemyHealth* h = health.Get(); h && h->IsDead()) {
        if (a && a->enabled()) a->SetIsStopped(true);
        StopChaseAudio();
        StopHeartbeatAudioImmediate();
        return;
    }
    // Done before the senses and the state tick, so a chase or attack on a player who is now
    // hidden becomes a search within the same frame. The timer is cleared to give that search its
    // full duration.
    if (PlayerHiddenNow() && (state_ == State::Chase || state_ == State::Attack)) {
        searchTimer_ = 0;
        SwitchState(State::Search);
    }
    const bool canSee = CanSeePlayer();
    const bool canHear = CanHearPlayer();
    if (canSee) {
        timeSinceSeen_ = 0;
        if (player) {
            lastKnownPos_ = player->position();
            hasLastKnown_ = true;
        }
    } else {
        timeSinceSeen_ += dt;
        // Sight overwrites the belief each frame, but hearing alone only fills an empty one here.
        // A spot reported by a noise is therefore kept until TickChase, which does follow the
        // sound, takes over.
        if (canHear && !hasLastKnown_ && player) {
            lastKnownPos_ = player->position();
            hasLastKnown_ = true;
        }
    }
    timeSinceHeard_ = canHear ? 0.0f : timeSinceHeard_ + dt;
    // Runs before the switch because it can call Stun; the frame that fills the meter then already
    // lands in the Stunned case and no other state moves the enemy.
    if (enableFlashlightStun) UpdateFlashlightStun(false);

    switch (state_) {
        case State::Patrol:
            TickPatrol(canSee, canHear, dt);
            break;
        case State::Chase:
            TickChase(canSee, canHear);
            break;
        case State::Search:
            TickSearch(canSee, canHear, dt);
            break;
        case State::Attack:
            TickAttack(canSee, dt);
            break;
        // Nothing to tick: the callback that Stun hands to ApplyStun brings the enemy out of this
        // state.
        case State::Stunned:
            break;
    }
    UpdateHeartbeatAudio();

    if (Animator* anim = animator.Get(); anim && a) {
        // The 0.05 margin keeps the walk animation from flickering near the goal: with a stopping
        // distance of 0, an agent 0.04 away already counts as standing still.
        const bool still = a->isStopped() || a->remainingDistance() <= a->stoppingDistance() + 0.05f;
        anim->SetFloat("Speed", still ? 0.0f : math::Magnitude(a->velocity()), 0.15f, dt);
        anim->SetBool("IsChasing", state_ == State::Chase);
        anim->SetBool("IsSearching", state_ == State::Search);
    }
    if (debugAttackProbe) DebugAttackProbe();
}

void EnemyAI::TickPatrol(bool canSee, bool canHear, float dt) {
    if (canSee || canHear) {
        SwitchState(State::Chase);
        return;
    }
    NavMeshAgent* a = agent.Get();
    if (!a) return;
    a->SetSpeed(patrolSpeed);
    a->SetStoppingDistance(0);
    // While a path is still being computed the remaining distance says nothing about the new goal,
    // so arrival is tested only once it is ready. After arrival the destination stays the same, so
    // this branch is taken again each frame and waitTimer_ adds up to waitAtPoint.
    if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance()) {
        a->SetIsStopped(true);
        waitTimer_ += dt;
        if (waitTimer_ >= waitAtPoint) {
            waitTimer_ = 0;
            a->SetIsStopped(false);
            GoNextPatrol();
        }
    } else {
        a->SetIsStopped(false);
    }
}

void EnemyAI::TickChase(bool canSee, bool canHear) {
    NavMeshAgent* a = agent.Get();
    if (a) {
        a->SetSpeed(chaseSpeed);
        a->SetStoppingDistance(chaseStoppingDistance);
    }
    if (canSee && player) {
        Resume();
        SafeGo(player->position());
        // Entry uses the full 3D distance and attackRange, while TickAttack lets go only beyond a
        // flat distance of attackRange + 0.45. With a range of 2 the attack begins at 2.0 and ends
        // past 2.45, so a player on the edge does not flip the state every frame.
        if (math::Distance(transform().position(), player->position()) <= attackRange && HasClearLOS())
            SwitchState(State::Attack);
        return;
    }
    // A player heard but not seen is followed by ear: the belief follows the sound, and the chase is
    // lost only once the player has been neither seen nor heard for chaseLoseTime.
    if (canHear && player) {
        lastKnownPos_ = player->position();
        hasLastKnown_ = true;
    }
    if (hasLastKnown_) {
        Resume();
        // Replaces chaseStoppingDistance set above: with nobody in sight the enemy walks right up
        // to the believed spot instead of halting short of it.
        if (a) a->SetStoppingDistance(0);
        SafeGo(lastKnownPos_);
    }
    // Both timers must run out. With chaseLoseTime at 3, a player last seen 5 s ago but heard 1 s
    // ago is still chased.
    if (timeSinceSeen_ > chaseLoseTime && timeSinceHeard_ > chaseLoseTime) {
        searchTimer_ = 0;
        SwitchState(State::Search);
    }
}

void EnemyAI::TickSearch(bool canSee, bool canHear, float dt) {
    NavMeshAgent* a = agent.Get();
    if (a) {
        a->SetSpeed(patrolSpeed);
        a->SetStoppingDistance(0);
    }
    if (canSee || canHear) {
        SwitchState(State::Chase);
        return;
    }
    if (hasLastKnown_) {
        Resume();
        SafeGo(lastKnownPos_);
    }
    searchTimer_ += dt;
    // A pending path counts as walking, otherwise a destination set a moment ago could pass for
    // reached. The search ends on arrival or after searchDuration, whichever comes first: with 6 s
    // allowed, an enemy that arrives after 2 s gives up then. Without an agent it ends on the
    // first tick.
    const bool walking = a && (a->pathPending() || a->remainingDistance() > a->stoppingDistance() + 0.05f);
    if (walking && searchTimer_ < searchDuration) return;
    // Has to come before the belief is cleared, since GoBackOff steps away from lastKnownPos_. Its
    // destination survives the switch to Patrol, so TickPatrol walks there, waits, and only then
    // picks the next waypoint.
    if (antiCampEnabled) GoBackOff();
    hasLastKnown_ = false;
    SwitchState(State::Patrol);
}

void EnemyAI::TickAttack(bool canSee, float dt) {
    if (!player) {
        SwitchState(State::Patrol);
        return;
    }
    const Vec3 me = transform().position(), them = player->position();
    // Measured on the ground plane, so a difference in height alone does not break off the attack.
    // It is tested before the lock, so a player who gets away ends the attack even in mid-swing.
    if (std::hypot(them.x - me.x, them.z - me.z) > attackRange + 0.45f) {
        Resume();
        SwitchState(State::Chase);
        return;
    }
    // SwingStep sets the lock when a swing starts. Until it expires the enemy stays in Attack even
    // if sight is lost for a moment; after that, hiding or cover sends it back to Chase.
    const bool locked = Time::time() < attackLockUntil_;
    if (locked || (!PlayerHiddenNow() && HasClearLOS() && canSee)) {
        SwingStep(dt);
        return;
    }
    SwitchState(State::Chase);
}

void EnemyAI::Resume() {
    if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(false);
}

void EnemyAI::Stop() {
    if (NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
}

// Entering the current state again does nothing, so callers may ask for a state every frame
// without restarting audio. The agent is stopped for Attack and Stunned and released for the rest,
// and the chase loop plays in Chase alone.
void EnemyAI::SwitchState(State s) {
    if (s == state_) return;
    if (s == State::Attack || s == State::Stunned)
        Stop();
    else
        Resume();
    state_ = s;
    if (debugLogs) Log::Info(Format("[EnemyAI] State -> {0}", StateName(s)));
    if (s == State::Chase)
        StartChaseAudio();
    else
        StopChaseAudio();
}

void EnemyAI::SafeGo(const Vec3& desired) {
    NavMeshAgent* a = agent.Get();
    if (!a) return;
    if (!clampDestinations) {
        a->SetDestination(desired);
        return;
    }
    NavMeshHit hit;
    // Moves the goal to a point on the navmesh within clampRadius, limited to the areas in
    // navAreaMask_.
    if (NavMesh::SamplePosition(desired, hit, clampRadius, navAreaMask_)) {
        a->SetDestination(hit.position);
        return;
    }
    // With no navmesh near the goal, the enemy heads for the waypoint closest to itself, not to
    // the goal. If there are no waypoints either, the old destination stays in force.
    if (Transform* nearest = GetNearestPatrolFrom(transform().position()))
        a->SetDestination(nearest->position());
}

void EnemyAI::GoNextPatrol() {
    // Drop waypoints that no longer exist (a route can be rebuilt while the enemy walks it).
    std::erase_if(patrolPoints, [](const Ref<Transform>& p) { return !p; });
    if (patrolPoints.empty()) return;
    const int count = static_cast<int>(patrolPoints.size());
    // Brings any index into 0..count-1, since the erase above may have shortened the list under
    // it. With three points, 4 becomes (1 + 3) % 3 = 1 and -1 becomes (-1 + 3) % 3 = 2; a single %
    // would leave -1 negative.
    patrolIndex_ = ((patrolIndex_ % count) + count) % count;
    Resume();
    if (NavMeshAgent* a = agent.Get()) a->SetStoppingDistance(0);
    SafeGo(patrolPoints[static_cast<size_t>(patrolIndex_)]->position());
    // patrolIndex_ names the next point to visit, not the one being walked to, and wraps to the
    // first after the last.
    patrolIndex_ = (patrolIndex_ + 1) % count;
}

Transform* EnemyAI::GetNearestPatrolFrom(const Vec3& pos) const {
    Transform* best = nullptr;
    float bestSq = 0;
    for (const Ref<Transform>& p : patrolPoints) {
        Transform* t = p.Get();
        if (!t) continue;
        const float sq = math::SqrMagnitude(t->position() - pos);
        // Squared distances give the same order without a root. On a tie the earlier waypoint
        // wins, and null is returned when no live waypoint is left.
        if (!best || sq < bestSq) {
            best = t;
            bestSq = sq;
        }
    }
    return best;
}

void EnemyAI::GoBackOff() {
    const Vec3 me = transform().position();
    // Without a belief there is no spot to step back from: step back from where the enemy stands.
    const Vec3 from = hasLastKnown_ ? lastKnownPos_ : me;
    Vec3 dir(me.x - from.x, 0, me.z - from.z);
    // A search that reached its goal ends with the enemy standing on the believed spot, where the
    // difference has no usable direction. Closer than 0.01 it steps backwards from its facing
    // instead.
    if (math::SqrMagnitude(dir) < 0.0001f) dir = -transform().forward();
    dir = math::Normalized(dir);
    Resume();
    if (NavMeshAgent* a = agent.Get()) a->SetStoppingDistance(0);
    // The distance counts from the believed spot, not from the enemy. With the belief at x = 3,
    // the enemy at x = 5 and a backoffDistance of 4, the goal is x = 7, two units further on.
    SafeGo(from + dir * backoffDistance);
}

void EnemyAI::OnPlayerHidden() {
    searchTimer_ = 0;
    // Mutes CanHearPlayer until this time, so the search is not turned straight back into a chase
    // by the sound of the player next to it.
    hiddenCooldownUntil_ = Time::time() + hiddenForgetCooldown;
    if (player) {
        // The belief is set to where the player hid, so the search that follows leads the enemy to
        // that spot.
        lastKnownPos_ = player->position();
        hasLastKnown_ = true;
    }
    if (NavMeshAgent* a = agent.Get()) {
        a->ResetPath();
        a->SetIsStopped(false);
        a->SetStoppingDistance(0);
    }
    SwitchState(State::Search);
}

void EnemyAI::OnPlayerRespawned() {
    hasLastKnown_ = false;
    // Infinite timers count as long since lost, so nothing from before the respawn can keep a
    // chase alive.
    timeSinceSeen_ = std::numeric_limits<float>::infinity();
    timeSinceHeard_ = std::numeric_limits<float>::infinity();
    searchTimer_ = 0;
    // Lies before any game time, which cancels the lock of a swing begun before the respawn. The
    // next swing has to wait at least half a second, and CanSeePlayer stays false until
    // ignoreSeeUntil_.
    attackLockUntil_ = -1;
    nextAttackTime_ = Time::time() + 0.5;
    ignoreSeeUntil_ = Time::time() + ignoreSeeDurationAfterRespawn;
    if (NavMeshAgent* a = agent.Get()) {
        a->SetIsStopped(false);
        a->ResetPath();
        a->SetStoppingDistance(0);
    }
    if (state_ != State::Stunned) SwitchState(State::Patrol);
    // SwitchState returns early when the enemy was already patrolling and is skipped when it is
    // stunned, so the loops are stopped here explicitly.
    StopChaseAudio();
    StopHeartbeatAudioImmediate();
}

void EnemyAI::HandleGlobalNoise(const Vec3& pos, float loudness) {
    if (EnemyHealth* h = health.Get(); h && h->IsDead()) return;
    // A player in plain view matters more than a sound elsewhere, which would otherwise pull the
    // enemy away.
    if (player && CanSeePlayer()) return;
    // Loudness scales the hearing radius within 0.2 to 3. With a radius of 10, a loudness of 0.5
    // carries 5 units, 0 still carries 2, and anything above 3 carries 30.
    if (math::Distance(transform().position(), pos) > std::clamp(loudness, 0.2f, 3.0f) * hearingRadius)
        return;
    lastKnownPos_ = pos;
    hasLastKnown_ = true;
    searchTimer_ = 0;
    if (state_ != State::Stunned) SwitchState(State::Search);
    Resume();
    if (NavMeshAgent* a = agent.Get()) a->SetStoppingDistance(0);
    SafeGo(pos);
}

bool EnemyAI::PlayerHiddenNow() const {
    return respectHiding && playerHide && enemysense::IsHidden(playerHide.Get());
}

bool EnemyAI::PlayerUndetectableByDifficulty() const {
    const DifficultyManager* dm = DifficultyManager::Instance.Get();
    const DifficultyProfile* profile = dm ? dm->CurrentProfile() : nullptr;
    return profile && profile->enemyCannotDetectPlayer;
}

// True means a clear view. The ray stops at the target point, so hitting nothing is clear.
// Otherwise the first hit decides: a layer in obstacleMask blocks even if the object belongs to
// the player, and a hit on any other layer is clear only if it is the player or something under
// it. A crate outside the mask therefore hides the player too.
bool EnemyAI::RayVerdict(const Vec3& eye, const Vec3& dir, float dist) const {
    RaycastHit hit;
    if (!Physics::Raycast(eye, dir, hit, dist, Physics::kAllLayers, QueryTriggerInteraction::Ignore))
        return true;
    const int layer = hit.collider ? hit.collider->gameObject().layer() : 0;
    if (obstacleMask & (1u << layer)) return false;
    const Transform* hitT = hit.collider ? &hit.collider->transform() : hit.transform;
    return SameOrUnder(hitT, player.Get()) || SameOrUnder(hit.transform, player.Get());
}

// The cheap conditions come first and the raycast last, as this runs every frame and again for
// noises and at the end of a stun.
bool EnemyAI::CanSeePlayer() const {
    if (!player) return false;
    if (Time::time() < ignoreSeeUntil_) return false;
    if (PlayerHiddenNow()) return false;
    if (const StealthAbility* s = enemysense::FindStealth(&player->gameObject()); s && s->IsActive())
        return false;
    if (PlayerUndetectableByDifficulty()) return false;
    const Vec3 eye = transform().position() + Vec3(0, kEyeHeight, 0);
    const Vec3 target = player->position() + Vec3(0, kTargetHeight, 0);
    const float dist = math::Distance(eye, target);
    if (dist > viewDistance) return false;
    const Vec3 dir = (target - eye) / std::max(dist, 0.0001f);
    // The angle is taken from straight ahead to one side, so a viewAngle of 60 covers a cone 120
    // degrees wide.
    if (math::Angle(dir, transform().forward()) > viewAngle) return false;
    return RayVerdict(eye, dir, dist);
}

// Tests the line to the player and nothing else: view distance, angle, hiding and stealth are left
// to CanSeePlayer.
bool EnemyAI::HasClearLOS() const {
    if (!player) return false;
    const Vec3 eye = transform().position() + Vec3(0, kEyeHeight, 0);
    const Vec3 target = player->position() + Vec3(0, kTargetHeight, 0);
    const float dist = math::Distance(eye, target);
    return RayVerdict(eye, (target - eye) / std::max(dist, 0.0001f), dist);
}

bool EnemyAI::CanHearPlayer() const {
    if (!player) return false;
    if (Time::time() < hiddenCooldownUntil_) return false;
    float f = 1.0f;
    if (const FPSCharacterController* c = playerController.Get(); c && c->IsCrouching()) f = 0.35f;
    if (const StealthAbility* s = enemysense::FindStealth(&player->gameObject()); s && s->IsNoiseReduced())
        f *= std::clamp(s->CurrentNoiseMultiplier(), 0.01f, 1.0f);
    if (PlayerUndetectableByDifficulty()) return false;
    // Crouching and stealth multiply: 0.35 for crouching times a noise multiplier of 0.5 is 0.175,
    // which cuts a radius of 10 to 1.75. Walls and the player's speed play no part.
    float r = std::clamp(f, 0.0f, 1.0f) * hearingRadius;
    if (PlayerHiddenNow()) {
        if (ignoreHearingWhileHidden) return false;
        r *= hiddenHearMultiplier;
    }
    return math::Distance(transform().position(), player->position()) <= r;
}

void EnemyAI::UpdateFlashlightStun(bool /*canSeeNow*/) {
    const Transform* cam = playerCamera.Get();
    if (!flashlight || !cam) return;
    bool lit = false;
    if (enemysense::IsLightOn(flashlight.Get())) {
        // Both the distance and the aim are taken from the player's camera; the flashlight itself
        // is asked only whether it is on.
        const Vec3 v = transform().position() + Vec3(0, kLitHeight, 0) - cam->position();
        const float len = math::Magnitude(v);
        if (len <= flashlightEffectiveDistance) {
            const Vec3 dir = math::Normalized(v);
            // The dot product of two unit vectors is the cosine of the angle between them, so a
            // higher value demands a closer aim: 0.9 allows about 26 degrees off centre.
            if (glm::dot(dir, cam->forward()) >= lookAlignmentNeeded) {
                RaycastHit hit;
                // Lit when nothing lies between the camera and the point on the enemy, or when the
                // first thing hit is the enemy itself.
                lit = !Physics::Raycast(cam->position(), dir, hit, len, Physics::kAllLayers,
                                        QueryTriggerInteraction::Ignore) ||
                      SameOrUnder(hit.collider ? &hit.collider->transform() : hit.transform, &transform());
            }
        }
    }
    if (lit) {
        // Fills at stunBuildRate and drains at 1 per second once unlit. At rate 2 with a threshold
        // of 3, a stun takes 1.5 s of light, and half a second of light is forgotten after one
        // second of dark.
        stunMeter_ += stunBuildRate * Time::deltaTime();
        if (stunMeter_ >= stunThreshold) {
            stunMeter_ = 0;
            Stun();
        }
    } else {
        stunMeter_ = std::max(0.0f, stunMeter_ - Time::deltaTime());
    }
}

void EnemyAI::DecayStun() {
    stunMeter_ = std::max(0.0f, stunMeter_ - Time::deltaTime());
}

void EnemyAI::Stun() {
    if (state_ == State::Stunned) return;
    SwitchState(State::Stunned);
    Stop();
    if (Animator* anim = animator.Get()) anim->SetTrigger("Stunned");
    if (EnemyHealth* h = health.Get()) {
        // The stun ends later, when this component may be gone, so the callback holds a Ref and
        // checks it rather than capturing this.
        Ref<EnemyAI> self = this;
        h->ApplyStun(stunDuration, [self] {
            if (EnemyAI* ai = self.Get()) ai->OnStunEnd();
        });
    }
    StopChaseAudio();
    StopHeartbeatAudioImmediate();
}

void EnemyAI::OnStunEnd() {
    if (CanSeePlayer() || CanHearPlayer()) {
        SwitchState(State::Chase);
        return;
    }
    // Returns early when there are no waypoints; the switch to Patrol below then still releases
    // the agent that the stun had stopped.
    GoNextPatrol();
    SwitchState(State::Patrol);
}

// Uses player without a check, so it may be called only where that is known to be set, as
// TickAttack does.
void EnemyAI::SwingStep(float dt) {
    Stop();
    const Vec3 offset = player->position() - transform().position();
    const Vec3 flat(offset.x, 0, offset.z);
    // Within 0.1 on the ground plane there is no steady direction to face, so the rotation is left
    // alone. Otherwise each frame covers dt * 8 of the remaining turn, 0.4 of it at dt = 0.05,
    // capped at 1 so that a long frame cannot overshoot.
    if (math::SqrMagnitude(flat) > 0.01f)
        transform().SetRotation(
            math::Slerp(transform().rotation(), math::LookRotation(flat), std::min(1.0f, dt * 8)));
    // Placed after the turn, so the enemy keeps facing the player while the cooldown runs.
    if (Time::time() < nextAttackTime_) return;
    if (Animator* anim = animator.Get()) {
        anim->ResetTrigger(attackTriggerHash_);
        anim->SetTrigger(attackTriggerHash_);
        if (anim->HasState(0, attackStateHash_))
            anim->CrossFade(attackStateHash_, 0.05f, 0);
        else if (debugLogs)
            Log::Error("[EnemyAI] Animator'da '" + attackStateName + "' state'i bulunamadı.");
    }
    nextAttackTime_ = Time::time() + attackCooldown;
    // Opens the new swing for a single DoAttack. It must be cleared before either damage path
    // below starts, because both the animation event and the backup task test it.
    swingDealt_ = false;
    attackLockUntil_ = Time::time() + attackLockDuration;
    if (!useAnimationEvent) {
        DoAttack();
        swingDealt_ = true;
    } else if (backupDamageIfNoEvent) {
        StartTask(CoBackupDealDamage(backupDamageDelay));
    }
}

void EnemyAI::AnimEvent_DealDamage() {
    // A second event in the same swing is ignored, as is an event when damage is dealt directly.
    // The flag is set even if DoAttack misses, so a dodged swing is not tried again by the backup.
    if (useAnimationEvent && !swingDealt_) {
        DoAttack();
        swingDealt_ = true;
    }
}

Task EnemyAI::CoBackupDealDamage(float delay) {
    float t = std::max(0.0f, delay);
    // Counts down in frame time: a delay of 0.35 at 0.1 s per frame takes four frames, and zero or
    // less skips the loop.
    while (t > 0) {
        co_await NextFrame();
        t -= Time::deltaTime();
    }
    // The flag belongs to the newest swing, so backupDamageDelay has to stay below attackCooldown
    // for this task to judge the swing that started it.
    if (!swingDealt_) {
        DoAttack();
        swingDealt_ = true;
        if (debugLogs) Log::Info("[EnemyAI] Backup damage fired (no AnimEvent).");
    }
}

// Looks on the player itself, then below it, then above it, and last in the whole scene, so the
// component may sit anywhere in the player's hierarchy.
PlayerDeath* EnemyAI::FindTargetDeath() const {
    if (Transform* p = player.Get()) {
        GameObject& go = p->gameObject();
        if (PlayerDeath* d = go.GetComponent<PlayerDeath>()) return d;
        if (PlayerDeath* d = go.GetComponentInChildren<PlayerDeath>()) return d;
        if (PlayerDeath* d = go.GetComponentInParent<PlayerDeath>()) return d;
    }
    return FindObjectOfType<PlayerDeath>();
}

Vec3 EnemyAI::GetPlayerAimPoint(const Transform& pl) const {
    if (const CharacterController* cc = pl.gameObject().GetComponentInChildren<CharacterController>();
        cc && cc->enabled())
        return cc->bounds().center;
    std::vector<Collider*> colliders;
    pl.gameObject().GetComponentsInChildren<Collider>(colliders);
    const Collider* best = nullptr;
    // Starts below zero so that even a collider of zero size is accepted. The largest one stands
    // for the body: extents of (0.3, 0.9, 0.3), length about 0.99, win over a small trigger or
    // prop of (0.2, 0.2, 0.2), about 0.35.
    float bestExtent = -1;
    for (const Collider* c : colliders) {
        if (!c->enabled()) continue;
        const float e = math::Magnitude(c->bounds().extents);
        if (e > bestExtent) {
            best = c;
            bestExtent = e;
        }
    }
    if (best) return best->bounds().center;
    return pl.position() + Vec3(0, 1.2f, 0);
}

bool EnemyAI::HasClearLOSFrom(const Vec3& from, const Vec3& to) const {
    const float d = math::Distance(from, to);
    // Two points this close have nothing between them, and dividing by the distance would give no
    // valid direction.
    if (d < 0.0001f) return true;
    // Looks at obstacleMask alone, so objects on other layers do not block here, unlike in
    // RayVerdict.
    return !Physics::Raycast(from, (to - from) / d, d, obstacleMask, QueryTriggerInteraction::Ignore);
}

void EnemyAI::DoAttack() {
    if (PlayerDeath::GlobalInvuln) return;
    // lastHitTime_ is set just before Die below, so this spaces out kills dealt that way rather
    // than swings.
    if (Time::time() - lastHitTime_ < hitLockout_) return;
    PlayerDeath* target = FindTargetDeath();
    if (!target) {
        if (debugLogs) Log::Warning("[EnemyAI] DoAttack: PlayerDeath yok.");
        return;
    }
    const Vec3 origin = hitOrigin ? hitOrigin->position() : transform().position() + Vec3(0, 1.5f, 0);
    const Vec3 aim = GetPlayerAimPoint(target->transform());
    const float d = math::Distance(aim, origin);
    const Vec3 dir = d > 0.0001f ? (aim - origin) / d : transform().forward();
    // A wide strike sphere can extend the reach beyond attackRange. With a range of 2 and a radius
    // of 0.5 it is 2 + 0.3 = 2.3; with a radius of 2 it is 2.5 + 0.3 = 2.8. The cast goes just
    // past the aim point but no further than this: 1.55 for a player at 1.5, 2.3 for one at 5.
    const float reach = std::max(attackRange, 1.25f * hitRadius) + 0.3f;
    const float cast = std::min(d + 0.05f, reach);
    // Obstacles are ruled out before the sphere cast, whose width could otherwise touch the player
    // around the edge of a wall. An empty mask means nothing blocks.
    if (obstacleMask != 0 &&
        Physics::Raycast(origin, dir, cast, obstacleMask, QueryTriggerInteraction::Ignore)) {
        if (debugLogs) Log::Info("[EnemyAI] DoAttack: LOS engellendi (obstacle).");
        return;
    }
    bool landed = false;
    RaycastHit hit;
    if (Physics::SphereCast(origin, hitRadius, dir, hit, cast, Physics::kAllLayers,
                            QueryTriggerInteraction::Ignore)) {
        const Transform* t = hit.collider ? &hit.collider->transform() : hit.transform;
        Transform* targetRoot = target->transform().root();
        // Compared with the root of the target, so a hit on any collider in the player's hierarchy
        // counts, not just one below PlayerDeath.
        landed = t && (t == &target->transform() || t->IsChildOf(*targetRoot));
    }
    // The cast reports a single hit, which may be some other object or nothing at all. The blow
    // then still lands if the aim point is within reach and no obstacle lies on the way.
    if (!landed) landed = d <= reach && HasClearLOSFrom(origin, aim);
    if (!landed) {
        if (debugLogs)
            Log::Info(Format("[EnemyAI] DoAttack: kaçtı (dist={0:0.00} need={1:0.00}).", d, reach));
        return;
    }
    // No car part falls here yet; the tool in hand falls 0.6 m ahead of the camera.
    if (PlayerToolManager* tools = PlayerToolManager::Instance.Get();
        tools && tools->currentTool != ToolType::None) {
        // Drops from the camera if there is one, else from the player, else from the enemy, so
        // there is a valid place in every case.
        const Transform* base = playerCamera ? playerCamera.Get() : player ? player.Get() : &transform();
        tools->DropCurrentToolAt(base->position() + base->forward() * 0.6f);
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxAt(hitKey, transform().position());
    // When the day manager is in use and present it handles the death alone, and Die is not called
    // as well. If it is absent the code falls through to the direct kill.
    if (useDayManager) {
        if (DayManager* days = DayManager::Instance.Get()) {
            days->HandlePlayerDeath();
            return;
        }
    }
    if (!target->IsDying()) {
        lastHitTime_ = Time::time();
        if (debugLogs) Log::Info("[EnemyAI] Hit -> PlayerDeath.Die()");
        target->Die();
    }
}

void EnemyAI::StartChaseAudio() {
    AudioManager* audio = AudioManager::Instance.Get();
    // A handle already held means the loop is playing, so it is not started twice. The loop is
    // placed where the enemy stood when the chase began and is not moved from here.
    if (!audio || chaseLoopSrc_) return;
    chaseLoopSrc_ = audio->PlayAmbience(chaseLoopKey, transform().position());
}

void EnemyAI::StopChaseAudio() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio || !chaseLoopSrc_) return;
    audio->StopAndRelease(chaseLoopSrc_);
    // The handle has to be emptied after the release, or StartChaseAudio would take the old loop
    // for a running one and the next chase would be silent.
    chaseLoopSrc_.Reset();
}

void EnemyAI::StopHeartbeatAudioImmediate() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio || !heartLoopSrc_) return;
    audio->StopAndRelease(heartLoopSrc_);
    heartLoopSrc_.Reset();
}

void EnemyAI::UpdateHeartbeatAudio() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio || !player) return;
    const bool mayPlay = state_ != State::Stunned && !PlayerHiddenNow();
    const float dist = math::Distance(transform().position(), player->position());
    // Two distances keep the heartbeat from stuttering at the edge. With a start of 8 and a stop
    // of 12, it begins at 8 or closer, and at 10 it plays on if already running but does not
    // begin. This needs heartStopDist to be no smaller than heartStartDist.
    if (mayPlay && dist <= heartStopDist) {
        if (dist <= heartStartDist) {
            // Follows the player while the source can still be resolved; a handle whose source is
            // gone is replaced by a new loop.
            if (AudioSource* src = heartLoopSrc_ ? audio->Resolve(heartLoopSrc_) : nullptr)
                src->transform().SetPosition(player->position());
            else
                heartLoopSrc_ = audio->PlayAmbience(heartBeatKey, player->position());
        }
        return;
    }
    StopHeartbeatAudioImmediate();
}

// Repeats the geometry of DoAttack without dealing damage and logs it at most once per debugEvery
// seconds. Origin, reach and cast length are worked out separately here, so a change to them in
// DoAttack must be made here too.
void EnemyAI::DebugAttackProbe() {
    if (!player || Time::time() < nextProbeTime_) return;
    nextProbeTime_ = Time::time() + debugEvery;
    const Vec3 origin = hitOrigin ? hitOrigin->position() : transform().position() + Vec3(0, 1.5f, 0);
    const Vec3 aim = GetPlayerAimPoint(*player);
    const float d = math::Distance(aim, origin);
    const Vec3 dir = d > 0.0001f ? (aim - origin) / d : transform().forward();
    const float reach = std::max(attackRange, 1.25f * hitRadius) + 0.3f;
    const float cast = std::min(d + 0.05f, reach);
    const Vec3 me = transform().position(), them = player->position();
    const float planar = std::hypot(them.x - me.x, them.z - me.z);
    RaycastHit block;
    const bool blocked = obstacleMask != 0 && Physics::Raycast(origin, dir, block, cast, obstacleMask,
                                                               QueryTriggerInteraction::Ignore);
    RaycastHit sphere;
    // True for a hit on any collider, whereas DoAttack also asks whether it belongs to the player
    // and has a distance check to fall back on. Read the verdict as a hint about the geometry.
    const bool sphereHit = Physics::SphereCast(origin, hitRadius, dir, sphere, cast, Physics::kAllLayers,
                                               QueryTriggerInteraction::Ignore);
    const int playerLayer = player->gameObject().layer();
    std::string verdict;
    if (blocked && block.collider)
        verdict = "LOS BLOCKED by [" + block.collider->gameObject().name() +
                  "] layer=" + LayerMask::LayerToName(block.collider->gameObject().layer());
    else if (reach < planar)
        verdict = Format("PLANAR DIST {0:0.00} > need {1:0.00}", planar, reach);
    else
        verdict = sphereHit ? "OK -> should HIT" : "SPHERECAST MISSED (within range?)";
    Log::Info(Format("[MeleeProbe] state={0} planar={1:0.00} need={2:0.00} dist3D={3:0.00} hitR={4:0.00} ",
                     StateName(state_), planar, reach, d, hitRadius) +
              Format("playerLayer={0} PlayerInObstacleMask={1} ", LayerMask::LayerToName(playerLayer),
                     (obstacleMask & (1u << playerLayer)) != 0 ? "True" : "False") +
              Format("sphereHit={0} blocked={1} -> {2}", sphereHit ? "True" : "False",
                     blocked ? "True" : "False", verdict));
}
