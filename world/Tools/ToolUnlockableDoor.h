// ToolUnlockableDoor: a lock turned with one hand tool (a wrench by default). The right tool unlocks
// and opens the linked door scripts, or plays the open animation when none is linked, and then the
// lock removes itself, leaving an ordinary door. The dispatch calls it after the tool's use animation.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "player/Tools/ToolType.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class DoorController;
class DoubleDoorController;
class DoubleDoorController_Anim;

class ToolUnlockableDoor : public engine::Behaviour {
public:
    ToolType requiredTool = ToolType::Wrench;
    std::string requiredToolMessage = "Bu kilidi açmak için İngiliz anahtarı gerekiyor.";
    std::string successMessage = "Kilidi çevirdin.";
    bool openOnUnlock = true;
    bool destroyAfterUnlock = true;
    engine::AssetRef<engine::AudioClip> unlockSfx;
    engine::AssetRef<engine::Prefab> unlockVfx;
    engine::Ref<engine::Transform> vfxPoint;  // none: this object
    // Linked door scripts; empty ones are taken from this object's parents when it wakes.
    engine::Ref<DoorController> doorA;
    engine::Ref<DoubleDoorController> doorB;
    engine::Ref<DoubleDoorController_Anim> doorAnim;
    engine::Ref<engine::Animator> animator;  // the fallback when no door script is linked
    engine::Ref<engine::Transform> animatorRoot;
    std::string openStateName = "Open", openTriggerName = "Open";
    int openLayer = 0;
    float openCrossFade = 0.05f;  // fraction of the open state's length
    bool forceIdleOnStart = true;
    std::string idleStateName = "Idle";
    bool debugLogs = true;

    void Awake() override;
    void Start() override;

    // Called with the tool in hand (None for an empty hand): true when the lock turned.
    [[nodiscard]] bool TryUnlockWith(ToolType tool);

private:
    void FindAnimator();
};
