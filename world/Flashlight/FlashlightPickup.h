// FlashlightPickup: the flashlight lying in the world. Collect gives it to the player (switched
// off, with a click), shows its on/off button and the battery HUD, and hides the pickup.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}
class FlashlightController;

class FlashlightPickup : public engine::Behaviour {
public:
    engine::Ref<FlashlightController> playerFlashlightController;
    engine::Ref<engine::GameObject> flashlightUIButtonRoot;  // inactive until pickup
    engine::Ref<engine::GameObject> batteryUIPanelRoot;      // inactive until pickup
    engine::AssetRef<engine::AudioClip> pickupSfx;           // played at volume 0.8

    void Collect();
};
