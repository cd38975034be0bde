// CarrierDropButton: a HUD button (and the G key) that drops the carried item ahead of the camera.
// It shows only while the hand holds what its filter asks for (the fuel can by default) and gets
// out of the way while the camera looks at a DropUIBlocker, where the item is to be used.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class Camera;
class GameObject;
}  // namespace engine
class PlayerGearCarrier;

class CarrierDropButton : public engine::Behaviour {
public:
    enum class HeldFilter { Anything = 0, FuelOnly = 1, KidOnly = 2, ValveOnly = 3, GearOnly = 4 };

    engine::Ref<PlayerGearCarrier> carrier;      // found at start when unset
    engine::Ref<engine::Camera> cam;             // the main camera when unset
    engine::Ref<engine::Button> button;          // own button, added when missing
    engine::Ref<engine::GameObject> buttonRoot;  // shown and hidden; own object when unset
    HeldFilter showWhen = HeldFilter::FuelOnly;
    bool showOnlyWhenHolding = true;
    float dropDistance = 1.1f;                             // metres ahead of the camera
    engine::KeyCode optionalDropKey = engine::KeyCode::G;  // None: no key
    bool autoHideWhenLookingAtBlocker = true;
    float blockCheckRadius = 0.2f;    // metres
    float blockCheckDistance = 2.0f;  // metres
    uint32_t blockMask = 0xFFFFFFFFu;
    bool blockOnlyWhenFuelHeld = true;
    bool debugLogs = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void Refresh();
    void Drop();
    bool IsBlocked() const;
    bool Shown() const;

private:
    void FindReferences();
    bool HoldsWanted() const;
    engine::Subscription click_;
};
