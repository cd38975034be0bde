// PlayerHideController: the keyboard variant of hiding. The hide spot's trigger tells it which spot
// is near; a press of interactKey (or holding it interactHoldTime seconds) enters or leaves. The
// flows are those of PlayerHideController_Mobile, with the spot's own door task, the player lined up
// with the point's yaw and a level camera, the footsteps muted and the breathing quieter while
// hidden. Its own static events have no listeners in the game; the hub reads IsHidden beside the
// touch controller's.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/input/Input.h"
#include "player/Interaction/HideControl.h"

namespace engine {
class AudioSource;
class CharacterController;
class Transform;
}  // namespace engine

class PlayerHideController : public engine::Behaviour, public HideControl {
public:
    static engine::Event<> OnPlayerHidden;
    static engine::Event<> OnPlayerRevealed;

    engine::KeyCode interactKey = engine::KeyCode::E;
    float interactHoldTime = 0.0f;  // seconds of game time the key is held; 0: a press toggles
    engine::Ref<engine::CharacterController> characterController;
    std::vector<engine::Ref<engine::Behaviour>> disableWhileHidden;
    engine::Ref<engine::Transform> playerCamera;
    engine::Ref<engine::AudioSource> footstepSource;   // muted while hidden
    engine::Ref<engine::AudioSource> breathingSource;  // 0.3 while hidden, 1 after
    engine::EventList<> OnBecameHidden;
    engine::EventList<> OnBecameVisible;

    void Update() override;

    Kind HideControlKind() const override { return Kind::Keyboard; }
    bool IsHidden() const override { return isHidden_; }
    // As the touch controller's: refused while a flow runs.
    void Toggle() override;
    void ToggleFromUI() { Toggle(); }
    void SetNearbySpot(HideSpot* spot) override;
    void SetNearbySpot(HideSpot* spot, bool insideTrigger);

    bool IsFlowRunning() const;
    HideSpot* NearbySpot() const;
    HideSpot* CurrentSpot() const;

    engine::Task CoEnterHide(engine::Ref<HideSpot> spot);
    engine::Task CoExitHide(engine::Ref<HideSpot> spot);
    // Position and yaw of t; the camera looks level along that yaw.
    void AlignToPoint(engine::Transform* t);
    void SetControlsEnabled(bool enabled);

private:
    bool isHidden_ = false;
    float holdTimer_ = 0.0f;  // seconds of game time
    engine::Ref<HideSpot> nearbySpot_;
    engine::Ref<HideSpot> currentSpot_;
    engine::Quat cachedCamRot_ = engine::Quat(1, 0, 0, 0);
    engine::TaskHandle flow_;
};
