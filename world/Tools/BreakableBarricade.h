// BreakableBarricade: planks nailed across a doorway that the right hand tool (an axe by default)
// breaks in a few hits. Each accepted hit costs hit points; at zero it breaks for good: effects, its
// blocking geometry switched off (at once or after a delay of game time) and the door behind it used.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Task.h"
#include "player/Tools/ToolType.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

class DoorController;

class BreakableBarricade : public engine::Behaviour {
public:
    ToolType requiredTool = ToolType::Axe;
    std::string requiredToolMessage = "Bu engel balta gerektirir.";
    int hitPoints = 3;
    float useRange = 2.2f;  // metres from the camera to GetHitPoint
    engine::AssetRef<engine::AudioClip> hitSfx, breakSfx;
    engine::AssetRef<engine::Prefab> breakVfx;
    engine::Ref<engine::Animator> animator;  // none: found on this object or its children
    std::string hitTrigger = "Hit", breakTrigger = "Break";
    std::string hitStateName, breakStateName = "wood_barrier_anim";
    engine::Ref<engine::Collider> blockerCollider;
    engine::Ref<engine::GameObject> blockerMesh;
    float geometryDisableDelay = 0;  // seconds of game time; 0 or less: at once
    engine::Ref<DoorController> doorToOpen;
    bool debugLogs = true;

    void Awake() override;

    // One tool hit: true when accepted (or already broken), false for the wrong tool.
    [[nodiscard]] bool ApplyToolHit(ToolType tool, int damage, const engine::Vec3& hitPoint);
    // Where a swing lands: the barricade's own position, whatever `from` is.
    engine::Vec3 GetHitPoint(const engine::Vec3& from) const;
    bool IsBroken() const { return broken_; }

private:
    void PlayTriggerOrState(const std::string& trigger, const std::string& state);
    void Break(const engine::Vec3& point);
    void DisableGeometry();
    engine::Task CoDisableGeometryAfter(float seconds);

    bool broken_ = false;
};
