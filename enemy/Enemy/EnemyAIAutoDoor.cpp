/*
 * Finds doors ahead of a walking enemy, uses them open and later uses them shut. Update runs a
 * timed scan with one ray and one sphere and passes the colliders it keeps to Offer, which
 * resolves the door component and starts CoOpenAndClose if the door is free to open. That
 * coroutine holds the door in busy_ for the length of its sequence, so later scans leave the door
 * alone. The door's use call is a toggle, so the open state is read before closing.
 */
#include "enemy/Enemy/EnemyAIAutoDoor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"

using namespace engine;

ENGINE_COMPONENT(EnemyAIAutoDoor) {
    type.Field("scanRadius", &EnemyAIAutoDoor::scanRadius);
    type.Field("forwardRay", &EnemyAIAutoDoor::forwardRay);
    type.Field("scanInterval", &EnemyAIAutoDoor::scanInterval);
    type.Field("autoOpen", &EnemyAIAutoDoor::autoOpen);
    type.Field("autoCloseDelay", &EnemyAIAutoDoor::autoCloseDelay);
    type.Field("doorMask", &EnemyAIAutoDoor::doorMask);
}

namespace {

// A use of the door would simply swing it open: no key, code, plank or jam in the way.
template <class D>
bool OpensFreely(const D& door) {
    // The flag decides, not the type: a door of type Locked or CodeLocked passes once its isLocked
    // is false.
    if (door.isOpen || door.isLocked) return false;
    switch (door.doorType) {
        case DoorType::Normal:
        case DoorType::Locked:
        case DoorType::CodeLocked:
            return true;
        default:
            return false;
    }
}

// Overload resolution prefers this non-template version for DoorController. A Blocked door passes
// once its plank object is gone, without a look at isLocked; the explicit template argument below
// keeps the call from recursing into this overload.
bool OpensFreely(const DoorController& door) {
    if (door.doorType == DoorType::Blocked) return !door.isOpen && !door.woodPlankObject;
    return OpensFreely<DoorController>(door);
}

// Tries the door classes in turn; null or any other component reads as closed.
bool IsOpen(const Behaviour* door) {
    if (const auto* d = dynamic_cast<const DoorController*>(door)) return d->isOpen;
    if (const auto* d = dynamic_cast<const DoubleDoorController*>(door)) return d->isOpen;
    if (const auto* d = dynamic_cast<const DoubleDoorController_Anim*>(door)) return d->isOpen;
    return false;
}

void Use(Behaviour* door) {
    if (auto* d = dynamic_cast<DoorController*>(door))
        d->TryInteractWithDoor();
    else if (auto* d2 = dynamic_cast<DoubleDoorController*>(door))
        d2->TryInteractWithDoor();
    else if (auto* d3 = dynamic_cast<DoubleDoorController_Anim*>(door))
        d3->TryInteractWithDoor();
}

}  // namespace

void EnemyAIAutoDoor::Awake() {
    agent_ = GetComponent<NavMeshAgent>();
}

bool EnemyAIAutoDoor::IsBusy(const Behaviour* door) const {
    return std::any_of(busy_.begin(), busy_.end(),
                       [door](const Ref<Behaviour>& b) { return b.Get() == door; });
}

void EnemyAIAutoDoor::Update() {
    // Runs ahead of the early return, so references to destroyed doors are dropped even while
    // autoOpen is off.
    std::erase_if(busy_, [](const Ref<Behaviour>& b) { return !b; });
    if (!autoOpen || Time::time() < nextScan_) return;
    nextScan_ = Time::time() + scanInterval;
    // Only a door in the way: the enemy must be walking, and "ahead" is where it walks.
    const NavMeshAgent* agent = agent_.Get();
    Vec3 ahead = transform().forward();
    if (agent) {
        // An enemy that is stopped, has no path or has arrived opens nothing. Without an agent
        // these tests are skipped and the facing direction serves as ahead.
        if (agent->isStopped() || !agent->hasPath() || agent->remainingDistance() <= 0.0f) return;
        // Below about 0.001 m/s the velocity gives no usable direction, so the facing is kept.
        if (math::SqrMagnitude(agent->desiredVelocity()) > 1e-6f) ahead = agent->desiredVelocity();
    }
    ahead.y = 0;
    const Vec3 flat = math::Normalized(ahead);
    const Vec3 me = transform().position();
    RaycastHit hit;
    // Cast one metre above the enemy's origin; trigger colliders count as hits too.
    if (Physics::Raycast(me + Vec3(0, 1, 0), flat, hit, forwardRay, doorMask,
                         QueryTriggerInteraction::Collide) &&
        hit.collider)
        Offer(*hit.collider);
    // With a scanRadius of 1.5 the centre lies 0.9 m ahead, so the sphere reaches 2.4 m forward
    // but also 0.6 m back; the dot test below removes what is behind.
    for (Collider* c : Physics::OverlapSphere(me + flat * (0.6f * scanRadius), scanRadius, doorMask,
                                              QueryTriggerInteraction::Collide)) {
        Vec3 offset = c->transform().position() - me;
        offset.y = 0;
        // Within 0.1 m on the flat the offset is too short to give a direction.
        if (math::SqrMagnitude(offset) < 0.01f) continue;
        // Keeps colliders up to about 81 degrees off the walking direction.
        if (glm::dot(math::Normalized(offset), flat) < 0.15f) continue;
        Offer(*c);
    }
}

void EnemyAIAutoDoor::Offer(Collider& collider) {
    GameObject& go = collider.gameObject();
    // The collider may sit on a child of the door, hence the search through parents. The first
    // door kind found ends the search, even when that door is refused.
    if (auto* d = go.GetComponentInParent<DoorController>()) {
        if (!IsBusy(d) && OpensFreely(*d)) StartTask(CoOpenAndClose(Ref<Behaviour>(d)));
        return;
    }
    if (auto* d = go.GetComponentInParent<DoubleDoorController>()) {
        if (!IsBusy(d) && OpensFreely(*d)) StartTask(CoOpenAndClose(Ref<Behaviour>(d)));
        return;
    }
    if (auto* d = go.GetComponentInParent<DoubleDoorController_Anim>()) {
        if (!IsBusy(d) && OpensFreely(*d)) StartTask(CoOpenAndClose(Ref<Behaviour>(d)));
    }
}

// The door is taken by value because the coroutine outlives its caller, and it is resolved anew
// after the waits since it may be destroyed meanwhile.
Task EnemyAIAutoDoor::CoOpenAndClose(Ref<Behaviour> door) {
    busy_.push_back(door);
    Use(door.Get());
    co_await WaitSeconds(autoCloseDelay);
    // Not while the enemy still stands in the doorway.
    co_await WaitUntil([this, door] {
        const Behaviour* d = door.Get();
        // A door that is gone or already shut ends the wait at once.
        if (!d || !IsOpen(d)) return true;
        Vec3 off = d->transform().position() - transform().position();
        off.y = 0;
        return math::Magnitude(off) > scanRadius;
    });
    // Checked again because using a door that someone has shut would open it.
    if (Behaviour* d = door.Get(); d && IsOpen(d)) Use(d);
    std::erase_if(busy_, [&door](const Ref<Behaviour>& b) { return !b || b == door; });
}
