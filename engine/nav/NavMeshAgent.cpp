#include "engine/nav/NavMeshAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshInstance.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {

// How far from the mesh (metres, half sizes of a box) an agent or a destination may lie.
const Vec3 kReach(2.0f, 2.0f, 2.0f);
// Closer than this to the end of the path (metres) is there.
constexpr float kArrive = 1e-3f;
// A new destination this close (metres) to the one last planned for moves the path's end instead
// of planning again.
constexpr float kNearby = 1.0f;
// How far (metres) a moved path end may fall short of the new destination and still be kept.
constexpr float kTargetSlack = 0.05f;
// Corners looked ahead; a longer path's remaining distance is counted straight from the last one.
constexpr int kMaxCorners = 32;
// The object was moved by someone else when it is this far (metres, squared) from where the agent
// put it.
constexpr float kMovedSq = 1e-8f;

Vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

struct NavMeshAgent::State {
    State() { corridor.init(NavMeshInstance::kMaxPathPolygons); }

    dtPathCorridor corridor;
    dtQueryFilter filter;
    NavMeshInstance* mesh = nullptr;  // the mesh `corridor` refers into
    bool placed = false;
    uint64_t checkedVersion = 0;  // mesh version the agent's polygon was last checked against
    uint64_t planVersion = 0;     // mesh version the path was planned on
    // The mesh version and object stamp of the last failed placement, so it is not retried unchanged.
    uint64_t failedVersion = 0;
    uint64_t failedStamp = 0;
    Vec3 planned{0.0f};    // destination of the last full plan
    Vec3 requested{0.0f};  // destination last asked for
    Vec3 lastWritten{0.0f};

    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int cornerCount = 0;
    bool cornersValid = false;
    float remaining = 0;
};

ENGINE_COMPONENT(NavMeshAgent) {
    NavMeshAgent::Reflect(type);
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed_);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed_);
    type.Field("acceleration", &NavMeshAgent::acceleration_);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance_);
    type.Field("autoRepath", &NavMeshAgent::autoRepath_);
    type.Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink_);
    type.Field("areaMask", &NavMeshAgent::areaMask_);
}

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<State>()) {
    engine::SetAreaMask(state_->filter, areaMask_);
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::SetAreaMask(int32_t mask) {
    areaMask_ = mask;
    engine::SetAreaMask(state_->filter, mask);
    state_->planVersion = 0;  // plan again over the areas now allowed
}

void NavMeshAgent::OnEnable() {
    engine::SetAreaMask(state_->filter, areaMask_);
    state_->placed = false;
    state_->mesh = nullptr;
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->RemoveAgent(*this);
    ForgetMesh();
}

void NavMeshAgent::ForgetMesh() {
    State& s = *state_;
    s.placed = false;
    s.mesh = nullptr;
    s.cornersValid = false;
    hasPath_ = false;
    Halt();
}

void NavMeshAgent::Idle() {
    Halt();
}

void NavMeshAgent::Halt() {
    velocity_ = Vec3(0.0f);
    desiredVelocity_ = Vec3(0.0f);
    currentSpeed_ = 0;
}

void NavMeshAgent::WarnOnce(const char* what) {
    if (warned_) return;
    warned_ = true;
    Log::Warning("[NavMeshAgent] '" + gameObject().name() + "': " + what);
}

bool NavMeshAgent::isOnNavMesh() const {
    NavigationSystem* nav = NavigationSystem::Current();
    return state_->placed && nav && state_->mesh == nav->mesh();
}

Vec3 NavMeshAgent::pathEndPosition() const {
    if (!state_->placed) return transform().position();
    return ToVec(state_->corridor.getTarget());
}

bool NavMeshAgent::Place(NavMeshInstance& mesh, const Vec3& position) {
    State& s = *state_;
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (!mesh.FindNearest(position, kReach, s.filter, ref, nearest)) {
        s.placed = false;
        s.mesh = &mesh;
        s.failedVersion = mesh.version();
        s.failedStamp = transform().changeStamp();
        return false;
    }
    s.corridor.reset(ref, &nearest.x);
    s.placed = true;
    s.mesh = &mesh;
    s.checkedVersion = mesh.version();
    s.cornersValid = false;
    transform().SetPosition(nearest);
    s.lastWritten = transform().position();
    warned_ = false;
    return true;
}

bool NavMeshAgent::EnsurePlaced(NavMeshInstance& mesh) {
    State& s = *state_;
    if (s.placed && s.mesh == &mesh &&
        math::SqrMagnitude(transform().position() - s.lastWritten) > kMovedSq) {
        // Someone else moved the object: go on from where it is now, toward the same destination.
        s.placed = false;
        if (hasPath_) s.planVersion = 0;
    }
    if (s.placed && s.mesh == &mesh) {
        if (s.checkedVersion == mesh.version()) return true;
        s.checkedVersion = mesh.version();
        if (mesh.detour().isValidPolyRef(s.corridor.getFirstPoly())) return true;
        // Carving rebuilt the agent's polygon: find where it stands now.
        return Place(mesh, ToVec(s.corridor.getPos()));
    }
    if (!s.placed && s.mesh == &mesh && s.failedVersion == mesh.version() &&
        s.failedStamp == transform().changeStamp())
        return false;
    return Place(mesh, transform().position());
}

bool NavMeshAgent::Plan(NavMeshInstance& mesh, const Vec3& target) {
    State& s = *state_;
    dtPolyRef endRef = 0;
    Vec3 end;
    if (!mesh.FindNearest(target, kReach, s.filter, endRef, end)) return false;
    Vec3 pathEnd;
    bool partial = false;
    const int count = mesh.FindPath(s.corridor.getFirstPoly(), ToVec(s.corridor.getPos()), endRef, end,
                                    s.filter, pathEnd, partial);
    if (count == 0) return false;
    ++pathPlans_;
    s.corridor.setCorridor(&pathEnd.x, mesh.pathBuffer(), count);
    hasPath_ = true;
    pathStatus_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    s.planned = target;
    s.requested = target;
    s.planVersion = mesh.version();
    s.cornersValid = false;
    return true;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    destination_ = target;
    if (!Finite(target)) return false;
    NavigationSystem* nav = NavigationSystem::Current();
    NavMeshInstance* mesh = nav && isActiveAndEnabled() ? nav->mesh() : nullptr;
    if (!mesh) {
        WarnOnce("SetDestination needs an enabled agent and a loaded navigation mesh");
        return false;
    }
    if (!EnsurePlaced(*mesh)) {
        WarnOnce("the agent is not on the navigation mesh");
        return false;
    }
    State& s = *state_;
    if (hasPath_ && s.planVersion == mesh->version()) {
        if (target == s.requested) return true;
        if (math::Distance(target, s.planned) <= kNearby) {
            // Nothing the path can reach changed, so its end stays the nearest reachable point.
            if (pathStatus_ == NavMeshPathStatus::PathPartial) {
                s.requested = target;
                return true;
            }
            dtPolyRef ref = 0;
            Vec3 onMesh;
            if (mesh->FindNearest(target, kReach, s.filter, ref, onMesh) &&
                s.corridor.moveTargetPosition(&onMesh.x, &mesh->query(), &s.filter)) {
                const Vec3 moved = ToVec(s.corridor.getTarget());
                const Vec3 gap = moved - onMesh;
                if (gap.x * gap.x + gap.z * gap.z <= kTargetSlack * kTargetSlack &&
                    std::fabs(gap.y) <= mesh->params().agentMaxClimb) {
                    // Keep the path, ending exactly at the new point (the move keeps the old height).
                    const int count = s.corridor.getPathCount();
                    std::copy_n(s.corridor.getPath(), count, mesh->pathBuffer());
                    s.corridor.setCorridor(&onMesh.x, mesh->pathBuffer(), count);
                    s.requested = target;
                    s.cornersValid = false;
                    return true;
                }
            }
        }
    }
    return Plan(*mesh, target);
}

void NavMeshAgent::ResetPath() {
    State& s = *state_;
    hasPath_ = false;
    pathStatus_ = NavMeshPathStatus::PathComplete;
    if (s.placed) s.corridor.reset(s.corridor.getFirstPoly(), s.corridor.getPos());
    s.cornersValid = false;
    Halt();
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavigationSystem* nav = NavigationSystem::Current();
    NavMeshInstance* mesh = nav && isActiveAndEnabled() ? nav->mesh() : nullptr;
    if (!mesh || !Finite(position)) return false;
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (!mesh->FindNearest(position, kReach, state_->filter, ref, nearest)) return false;
    Place(*mesh, nearest);
    hasPath_ = false;
    pathStatus_ = NavMeshPathStatus::PathComplete;
    Halt();
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    isStopped_ = stopped;
    if (stopped) Halt();
}

void NavMeshAgent::UpdateCorners() const {
    State& s = *state_;
    if (s.cornersValid) return;
    s.cornersValid = true;
    s.cornerCount = 0;
    s.remaining = 0;
    if (!hasPath_ || !s.placed || !s.mesh) return;
    s.cornerCount = s.corridor.findCorners(s.corners, s.cornerFlags, s.cornerPolys, kMaxCorners,
                                           &s.mesh->query(), &s.filter);
    if (s.cornerCount == 0) {
        // Detour drops a corner closer than a centimetre; the end still counts until it is reached.
        const float* end = s.corridor.getTarget();
        std::copy_n(end, 3, s.corners);
        s.cornerFlags[0] = DT_STRAIGHTPATH_END;
        s.cornerPolys[0] = s.corridor.getLastPoly();
        s.cornerCount = 1;
    }
    Vec3 previous = ToVec(s.corridor.getPos());
    float length = 0;
    for (int i = 0; i < s.cornerCount; ++i) {
        const Vec3 corner = ToVec(&s.corners[3 * i]);
        length += math::Distance(previous, corner);
        previous = corner;
    }
    if (s.cornerCount == kMaxCorners && !(s.cornerFlags[kMaxCorners - 1] & DT_STRAIGHTPATH_END))
        length += math::Distance(previous, ToVec(s.corridor.getTarget()));
    s.remaining = length < kArrive ? 0.0f : length;
}

Vec3 NavMeshAgent::PathEnd() const {
    // The last corner: the path's end as the straight path reaches it (inside its last polygon).
    const State& s = *state_;
    if (s.cornerCount > 0 && (s.cornerFlags[s.cornerCount - 1] & DT_STRAIGHTPATH_END))
        return ToVec(&s.corners[3 * (s.cornerCount - 1)]);
    return ToVec(s.corridor.getTarget());
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    UpdateCorners();
    return state_->remaining;
}

void NavMeshAgent::Advance(float distance) {
    State& s = *state_;
    NavMeshInstance& mesh = *s.mesh;
    float left = distance;
    for (int i = 0; i < s.cornerCount && left > 0; ++i) {
        const Vec3 from = ToVec(s.corridor.getPos());
        const Vec3 corner = ToVec(&s.corners[3 * i]);
        const float segment = math::Distance(from, corner);
        if (segment <= left) {
            s.corridor.movePosition(&corner.x, &mesh.query(), &s.filter);
            left -= segment;
        } else {
            const Vec3 point = from + (corner - from) * (left / segment);
            s.corridor.movePosition(&point.x, &mesh.query(), &s.filter);
            left = 0;
        }
    }
    s.cornersValid = false;
}

void NavMeshAgent::WritePose(float dt, const Vec3& before) {
    State& s = *state_;
    const Vec3 now = ToVec(s.corridor.getPos());
    velocity_ = (now - before) / dt;
    Quat rotation = transform().rotation();
    const Vec3 flat(velocity_.x, 0, velocity_.z);
    if (math::SqrMagnitude(flat) > 1e-8f)
        rotation =
            math::RotateTowards(rotation, math::LookRotation(flat), std::max(angularSpeed_, 0.0f) * dt);
    transform().SetPositionAndRotation(now, rotation);
    s.lastWritten = transform().position();
}

void NavMeshAgent::Step(float dt, NavMeshInstance& mesh) {
    State& s = *state_;
    if (!EnsurePlaced(mesh)) {
        Halt();
        return;
    }
    if (hasPath_ && s.planVersion != mesh.version()) {
        if (autoRepath_) {
            if (!Plan(mesh, s.requested)) {
                hasPath_ = false;
                pathStatus_ = NavMeshPathStatus::PathInvalid;
            }
        } else {
            // Keep what is left of the path up to the first polygon that went away.
            s.corridor.trimInvalidPath(s.corridor.getFirstPoly(), s.corridor.getPos(), &mesh.query(),
                                       &s.filter);
            s.planVersion = mesh.version();
            s.cornersValid = false;
            pathStatus_ = NavMeshPathStatus::PathPartial;
        }
    }
    if (!hasPath_ || isStopped_ || !(dt > 0)) {
        velocity_ = Vec3(0.0f);
        desiredVelocity_ = Vec3(0.0f);
        if (!hasPath_ || isStopped_) currentSpeed_ = 0;
        return;
    }
    UpdateCorners();
    const float stopping = std::max(stoppingDistance_, 0.0f);
    const float toStop = s.remaining - stopping;
    if (toStop <= kArrive || s.cornerCount == 0) {
        const Vec3 end = PathEnd();
        if (stopping <= 0 && s.remaining <= kArrive &&
            math::SqrMagnitude(ToVec(s.corridor.getPos()) - end) > 0) {
            // Land exactly on the end of the path.
            s.corridor.movePosition(&end.x, &mesh.query(), &s.filter);
            transform().SetPosition(ToVec(s.corridor.getPos()));
            s.lastWritten = transform().position();
            s.cornersValid = false;
        }
        Halt();
        return;
    }
    // Speed up by `acceleration`, never beyond `speed`, and never faster than still lets the agent
    // brake to rest where it has to stop.
    const float acceleration = std::max(acceleration_, 0.0f);
    float v = std::min(std::max(speed_, 0.0f), currentSpeed_ + acceleration * dt);
    v = std::min(v, std::sqrt(2.0f * acceleration * toStop));
    float distance = std::min(v * dt, toStop);
    // The last step goes a hair past the stopping point, so the remaining distance ends within
    // the stopping distance, not a rounding error above it.
    if (toStop - distance <= kArrive) distance = std::min(toStop + kArrive * 0.5f, s.remaining);
    const Vec3 before = ToVec(s.corridor.getPos());
    desiredVelocity_ = math::Normalized(ToVec(s.corners) - before) * std::max(speed_, 0.0f);
    Advance(distance);
    if (stopping <= 0 && toStop - distance <= kArrive) {
        const Vec3 end = PathEnd();
        s.corridor.movePosition(&end.x, &mesh.query(), &s.filter);
    }
    currentSpeed_ = v;
    WritePose(dt, before);
}

}  // namespace engine
