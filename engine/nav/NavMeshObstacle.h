// NavMeshObstacle: a box that carves the navigation mesh while it is enabled and `carving` is on, so
// agents route around it (a closed door switches carving on, an open one off). The carved box is
// the obstacle's box grown by the agent's radius; agents whose path crossed the changed tiles plan
// again. When the box's corners move more than `carvingMoveThreshold` metres, the carving follows.
// Colliders under an obstacle are not baked into the mesh.
//
//   auto* blocker = door->AddComponent<NavMeshObstacle>();
//   blocker->SetSize({1.0f, 2.1f, 0.1f});
//   blocker->SetCarving(!open);
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshInstance;
template <class T>
class TypeBuilder;

class NavMeshObstacle final : public Behaviour {
public:
    // Box centre in the object's local space, metres (before scale).
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);
    // Box size along the object's local axes, metres (before scale).
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);
    bool carving() const { return carving_; }
    void SetCarving(bool carving);
    // Metres the box's corners must move (or turn) before the carving is redone.
    float carvingMoveThreshold() const { return carvingMoveThreshold_; }
    void SetCarvingMoveThreshold(float metres) { carvingMoveThreshold_ = metres; }
    // True while the box is cut out of the loaded mesh.
    bool isCarved() const { return carved_ != 0; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshObstacle>& type);

private:
    friend class NavigationSystem;
    // Brings the carving in line with the settings and the pose; cheap when nothing changed.
    void SyncCarving(NavMeshInstance& mesh);
    void RemoveCarving(NavMeshInstance& mesh);
    // The mesh went away; whatever was carved went with it.
    void ForgetCarving() {
        carved_ = 0;
        refused_ = false;
        changed_ = true;
    }

    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
    bool carving_ = true;
    float carvingMoveThreshold_ = 0.1f;

    uint32_t carved_ = 0;  // the Detour obstacle, 0 when none
    Vec3 carvedCenter_{0.0f};
    Vec3 carvedHalf_{0.0f};
    float carvedYaw_ = 0;  // radians
    uint64_t carvedStamp_ = 0;
    bool changed_ = true;
    bool refused_ = false;  // the mesh refused the last carving
    size_t slot_ = EnabledList<NavMeshObstacle>::kNoSlot;
};

}  // namespace engine
