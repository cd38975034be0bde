/*
 * Keeps one carved box of the mesh in step with an object's settings and pose. The setters and
 * OnEnable only raise changed_; the work happens when the navigation service calls SyncCarving.
 * That computes a world-space box and swaps the old obstacle for a new one when a setting changed
 * or the box moved far enough. The mesh shows the swap after its next Flush.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshInstance.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

ENGINE_COMPONENT(NavMeshObstacle) {
    NavMeshObstacle::Reflect(type);
}

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& type) {
    type.Field("center", &NavMeshObstacle::center_);
    type.Field("size", &NavMeshObstacle::size_);
    type.Field("carving", &NavMeshObstacle::carving_);
    type.Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold_);
}

void NavMeshObstacle::SetCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    changed_ = true;
}

void NavMeshObstacle::SetSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = size;
    changed_ = true;
}

void NavMeshObstacle::SetCarving(bool carving) {
    if (carving_ == carving) return;
    carving_ = carving;
    changed_ = true;
}

// Raising changed_ makes the next SyncCarving carve afresh, whatever stamp was left from before
// the object was disabled.
void NavMeshObstacle::OnEnable() {
    changed_ = true;
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->RemoveObstacle(*this);
}

void NavMeshObstacle::RemoveCarving(NavMeshInstance& mesh) {
    if (carved_) mesh.RemoveObstacle(carved_);
    carved_ = 0;
}

void NavMeshObstacle::SyncCarving(NavMeshInstance& mesh) {
    if (!carving_) {
        RemoveCarving(mesh);
        changed_ = false;
        refused_ = false;
        return;
    }
    const Transform& t = transform();
    // A refused box is skipped here too, so a full mesh is not asked again every frame; a changed
    // setting or pose tries again.
    if ((carved_ || refused_) && !changed_ && t.changeStamp() == carvedStamp_) return;

    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    const Vec3 center = t.TransformPoint(center_);
    Vec3 half = glm::abs(size_ * scale) * 0.5f;
    float yaw = 0;
    const Vec3 up = rotation * Vec3(0, 1, 0);
    if (up.y > 0.9998f || up.y < -0.9998f) {
        // Upright (or upside down): Detour turns boxes about Y, by the object's yaw.
        const Vec3 forward = rotation * Vec3(0, 0, 1);
        yaw = std::atan2(forward.x, forward.z);
    } else {
        // Tilted: carve the world-aligned box around it.
        const Vec3 axes[3] = {rotation * Vec3(half.x, 0, 0), rotation * Vec3(0, half.y, 0),
                              rotation * Vec3(0, 0, half.z)};
        // Summing the absolute axes gives the world extents: half sizes 1 and 1, rolled 45 degrees
        // about Z, reach 0.71 + 0.71 = 1.41 along X and Y.
        half = glm::abs(axes[0]) + glm::abs(axes[1]) + glm::abs(axes[2]);
    }
    // Agents keep their radius away from the box; downwards the box reaches a step below its base,
    // so the floor under it is caught whatever its voxel height.
    const NavMeshParams& p = mesh.params();
    const float reachDown = p.agentMaxClimb;
    const Vec3 carvedHalf(half.x + p.agentRadius, half.y + reachDown * 0.5f, half.z + p.agentRadius);
    // Lowering the centre by half the reach keeps the top in place: with a climb of 0.4, a half
    // height of 1.05 becomes 1.25 and the centre drops 0.2, so only the base moves.
    const Vec3 carvedCenter = center - Vec3(0, reachDown * 0.5f, 0);

    if (carved_ && !changed_) {
        // How far the box's corners moved: the centre's move plus the turn at the corners' reach.
        const float turned =
            std::fabs(math::DeltaAngle(carvedYaw_ * math::kRad2Deg, yaw * math::kRad2Deg)) * math::kDeg2Rad;
        const float reach = std::sqrt(carvedHalf.x * carvedHalf.x + carvedHalf.z * carvedHalf.z);
        const float moved = math::Distance(carvedCenter, carvedCenter_) + turned * reach +
                            math::Distance(carvedHalf, carvedHalf_);
        // With half sizes 0.9 and 0.45 the corners reach 1.006 m, so at a threshold of 0.1 a turn
        // of 5 degrees (0.088 m) keeps the carving and 6 degrees (0.105 m) redoes it.
        if (moved <= std::max(carvingMoveThreshold_, 0.0f)) {
            // Only the stamp is updated: the box last carved stays the reference, so small moves
            // add up until they pass the threshold.
            carvedStamp_ = t.changeStamp();
            return;
        }
    }
    RemoveCarving(mesh);
    carved_ = mesh.AddBoxObstacle(carvedCenter, carvedHalf, yaw);
    // Warns on the first refusal only; refused_ stays set until a carving succeeds, carving is
    // switched off or the mesh goes.
    if (!carved_ && !refused_)
        Log::Warning("[NavMesh] obstacle '" + gameObject().name() +
                     "' could not be carved (too many obstacles)");
    refused_ = carved_ == 0;
    carvedCenter_ = carvedCenter;
    carvedHalf_ = carvedHalf;
    carvedYaw_ = yaw;
    carvedStamp_ = t.changeStamp();
    changed_ = false;
}

}  // namespace engine
