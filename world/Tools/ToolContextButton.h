// ToolContextButton: the one tool button of the HUD. It reads "Al" while the camera points at a
// tool pickup and the hand is empty (and takes it), "Bırak" while a tool is held (and lays it down
// ahead), and hides otherwise. The mode follows the view every frame. On desktop `pressKey` presses
// it while it shows.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class Camera;
class Text;
class Transform;
}  // namespace engine
class PlayerToolManager;
class ToolPickup;

class ToolContextButton : public engine::Behaviour {
public:
    enum class Mode : int32_t { Hidden = 0, Drop = 1, Pick = 2 };

    engine::Ref<PlayerToolManager> toolMgr;     // found when unset
    engine::Ref<engine::Transform> playerRoot;  // the object tagged "Player" when unset
    engine::Ref<engine::Camera> cam;            // the main camera when unset
    engine::Ref<engine::Button> button;         // own button when unset
    engine::Ref<engine::GameObject> targetGO;   // the button's object when unset
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> labelRichText;
    float maxDistance = 3;       // metres
    float sphereRadius = 0.35f;  // metres
    uint32_t hitMask = 0xFFFFFFFFu;
    bool includeTriggers = true;
    float dropForward = 0.8f;  // metres ahead
    bool hideWhenNoContext = true;
    engine::KeyCode pressKey = engine::KeyCode::G;

    void Awake() override;
    void Update() override;
    void OnClick();
    // The pickup the camera points at within maxDistance, or null.
    ToolPickup* FindPickup() const;
    Mode mode() const { return mode_; }

private:
    void SetMode(Mode mode, ToolPickup* pickup);

    Mode mode_ = Mode::Hidden;
    bool modeSet_ = false;
    engine::Ref<ToolPickup> cachedPickup_;
    engine::Subscription click_;
};
