// ContextualCarryButton: the one car-part button of the HUD. With a part in hand it reads
// "Yerleştir" while the player looks at the repair station (and installs the part) and "Bırak"
// otherwise (and drops it ahead); with empty hands it hides. The mode follows the view every frame.
// On desktop `pressKey` presses it while it shows.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class Camera;
class Text;
}  // namespace engine
class CarRepairStation;
class PlayerCarParts;

class ContextualCarryButton : public engine::Behaviour {
public:
    enum class Mode : int32_t { Hidden = 0, Drop = 1, Place = 2 };

    engine::Ref<PlayerCarParts> player;  // found from the object tagged "Player" when unset
    engine::Ref<engine::Camera> cam;     // the main camera when unset
    engine::Ref<engine::Button> button;  // own button when unset
    engine::Ref<engine::GameObject> targetGO;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> labelRichText;
    float maxDistance = 3;       // metres
    float sphereRadius = 0.35f;  // metres
    uint32_t hitMask = 0xFFFFFFFFu;
    bool includeTriggers = true;
    bool hideWhenNoHeld = true;
    engine::KeyCode pressKey = engine::KeyCode::Q;

    void Awake() override;
    void Update() override;
    void OnClick();
    // The station the camera looks at within maxDistance, or null.
    CarRepairStation* FindStationRobust() const;
    Mode mode() const { return mode_; }

private:
    void SetMode(Mode mode, CarRepairStation* station);

    Mode mode_ = Mode::Hidden;
    bool modeSet_ = false;
    engine::Ref<CarRepairStation> cachedStation_;
    engine::Subscription click_;
};
