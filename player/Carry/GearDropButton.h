// GearDropButton: the HUD button that drops a carried gear or valve handle (the fuel can and the
// kid too when asked) just ahead of the player. The interaction hub finds it and makes it
// unusable while the player aims at a gear slot or a valve.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Camera;
class GameObject;
}  // namespace engine
class PlayerGearCarrier;
class RaycastInteractor;

class GearDropButton : public engine::Behaviour {
public:
    engine::Ref<PlayerGearCarrier> carrier;
    engine::Ref<engine::Transform> playerRoot;  // the object tagged "Player"
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> buttonRoot;  // own object when unset
    engine::Ref<RaycastInteractor> ray;
    bool showForGear = true;
    bool showForValve = true;
    bool showForFuel = false;
    bool showForKid = false;
    bool respectRayInteract = false;  // hide while the hub offers an interaction
    float dropForward = 0.9f;         // metres ahead of the player

    void Awake() override;
    void Start() override;
    void Update() override;

    void Show(bool visible);
    void OnPress();
    bool lastVisible() const { return lastVisible_; }

private:
    void FindReferences();
    bool lastVisible_ = false;
    engine::Subscription click_;
};
