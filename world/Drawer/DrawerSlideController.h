// DrawerSlideController: a drawer that slides open and shut along one parent-space axis with an
// eased motion (game time). A use during a motion reverses it from where the drawer is; uses are
// ignored for a short cooldown after an accepted one; a locked drawer only plays its locked sound.
// Colliders listed in blockRaysWhenClosed stop the interaction ray while it is shut; they switch
// only when a motion ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class DrawerSlideController : public engine::Behaviour {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    engine::Ref<engine::Transform> drawer;  // the moving part; none means this object
    Axis moveAxis = Axis::Z;
    float openDistance = 0.4f;  // metres along the positive axis
    float duration = 0.25f;     // seconds of game time per motion; at least 0.01 is used
    engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool isOpen = false;  // authored start state; then the state it is in or moving to
    bool isLocked = false;
    engine::Ref<engine::AudioSource> audioSource;  // none: one-shots at the drawer's position
    engine::AssetRef<engine::AudioClip> openSfx, closeSfx, lockedSfx;
    float interactCooldown = 0.1f;  // seconds of game time
    double nextInteractAt = 0;      // game time before which uses are ignored
    engine::Vec3 closedLocal{0.0f}, openLocal{0.0f};
    std::vector<engine::Ref<engine::Collider>> blockRaysWhenClosed;
    bool useLayerSwapInsteadOfDisable = true;
    std::string closedLayerName = "Default";
    std::string openLayerName = "Ignore Raycast";

    void Awake() override;

    // The player's use: cooldown, lock, then the motion to the other state.
    void TryInteract();
    // Motions without the lock and cooldown checks.
    void Toggle();
    void SetOpen(bool open);
    bool IsMoving() const;

    engine::Task CoMove(bool open);

private:
    engine::Transform* Drawer() const;
    void SetRayBlockers(bool open);
    void Play(const engine::AssetRef<engine::AudioClip>& clip);

    engine::TaskHandle moveCo_;
};
