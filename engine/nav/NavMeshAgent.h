// NavMeshAgent: moves its object over the navigation mesh toward a destination, following the
// shortest path at `speed`, speeding up and braking at `acceleration` so that it comes to rest
// `stoppingDistance` short of the destination (measured along the path), turning toward where it
// moves at `angularSpeed`. Its position stays on the mesh's surface. It moves in the engine's
// navigation step (after the animators, before LateUpdate), on game time.
//
//   agent->SetSpeed(2.0f);
//   agent->SetDestination(point);       // planned at once: pathPending() is never true
//   if (agent->remainingDistance() <= agent->stoppingDistance()) ...   // arrived
//
// Speeds are metres per second of game time, acceleration m/s^2, angular speed degrees per second.
// A path crossing a place carved by an obstacle since it was planned is planned again (autoRepath).
// Setting the same or a nearby destination every frame keeps the path and the speed, and costs
// little. Moving the object's Transform from other code puts the agent there (on the mesh); it goes
// on toward its destination. There are no off-mesh links; autoTraverseOffMeshLink is kept for the
// callers that set it. A Rigidbody on the agent's object must not write its pose back (kinematic,
// not interpolated), or the agent takes each write for a teleport.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshInstance;
template <class T>
class TypeBuilder;

class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Plans a path to the mesh point nearest `target` at once. False, with the old path kept, when
    // the agent is disabled or off the mesh, or nothing of the mesh lies near `target`. An
    // unreachable target gives a partial path to the reachable point nearest to it.
    bool SetDestination(const Vec3& target);
    // The last destination asked for.
    const Vec3& destination() const { return destination_; }
    // Forgets the path; the agent stands where it is.
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once, without a path. False, with
    // nothing changed, when no mesh lies near it.
    bool Warp(const Vec3& position);

    // A stopped agent stands still and keeps its path; resuming goes on along it.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // Metres left along the path; exactly 0 on arrival and without a path.
    float remainingDistance() const;
    // Where the path ends (the destination, or the nearest reachable point to it).
    Vec3 pathEndPosition() const;
    // Metres per second, this frame's movement.
    const Vec3& velocity() const { return velocity_; }
    // Full speed along the path toward the next corner (zero when not moving on a path).
    const Vec3& desiredVelocity() const { return desiredVelocity_; }
    bool isOnNavMesh() const;
    // Full path plans made so far (a kept or moved path does not count); for tests and figures.
    uint32_t pathPlans() const { return pathPlans_; }

    float speed() const { return speed_; }
    void SetSpeed(float metresPerSecond) { speed_ = metresPerSecond; }
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float metresPerSecondSquared) { acceleration_ = metresPerSecondSquared; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float metres) { stoppingDistance_ = metres; }
    bool autoRepath() const { return autoRepath_; }
    void SetAutoRepath(bool repath) { autoRepath_ = repath; }
    bool autoTraverseOffMeshLink() const { return autoTraverseOffMeshLink_; }
    void SetAutoTraverseOffMeshLink(bool traverse) { autoTraverseOffMeshLink_ = traverse; }
    int32_t areaMask() const { return areaMask_; }
    void SetAreaMask(int32_t mask);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& type);

private:
    friend class NavigationSystem;
    struct State;

    // The navigation step: `dt` game seconds on `mesh`.
    void Step(float dt, NavMeshInstance& mesh);
    // No mesh this frame.
    void Idle();
    // The mesh is about to be replaced; drop every reference into it.
    void ForgetMesh();

    bool Place(NavMeshInstance& mesh, const Vec3& position);
    bool EnsurePlaced(NavMeshInstance& mesh);
    bool Plan(NavMeshInstance& mesh, const Vec3& target);
    void UpdateCorners() const;
    Vec3 PathEnd() const;
    void Advance(float distance);
    void WritePose(float dt, const Vec3& before);
    void Halt();
    void WarnOnce(const char* what);

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    bool autoRepath_ = true;
    bool autoTraverseOffMeshLink_ = true;
    int32_t areaMask_ = -1;

    Vec3 destination_{0.0f};
    bool isStopped_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathComplete;
    Vec3 velocity_{0.0f};
    Vec3 desiredVelocity_{0.0f};
    float currentSpeed_ = 0;  // along the path, m/s
    bool warned_ = false;
    uint32_t pathPlans_ = 0;
    std::unique_ptr<State> state_;
    size_t slot_ = EnabledList<NavMeshAgent>::kNoSlot;
};

}  // namespace engine
