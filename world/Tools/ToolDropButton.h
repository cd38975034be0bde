// ToolDropButton: a plain drop button for the tool in hand, shown while a tool is held and the
// interaction hub offers nothing else; a press lays the tool down ahead of the player.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Camera;
class Transform;
}  // namespace engine
class PlayerToolManager;
class RaycastInteractor;

class ToolDropButton : public engine::Behaviour {
public:
    engine::Ref<PlayerToolManager> toolMgr;      // found when unset
    engine::Ref<engine::Transform> playerRoot;   // the object tagged "Player" when unset
    engine::Ref<engine::Camera> cam;             // the main camera when unset
    engine::Ref<engine::Button> button;          // own button when unset
    engine::Ref<RaycastInteractor> ray;          // the interaction hub, found when unset
    engine::Ref<engine::GameObject> buttonRoot;  // shown or hidden; this object when unset
    float dropForward = 0.8f;                    // metres ahead

    void Awake() override;
    void Update() override;
    void OnClick();
    bool IsShown() const { return lastVisible_; }

private:
    void Apply(bool visible);

    bool lastVisible_ = false;
    engine::Subscription click_;
};
