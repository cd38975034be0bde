// FlashlightController: the player's flashlight, switched with the on-screen button once it has
// been found (FlashlightPickup). Every scene starts with it off. The battery and the enemy's stun
// read IsOn each frame; the beam is the spot light `flashlight`, which follows the camera.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {
class AudioSource;
class Image;
class Light;
}  // namespace engine

class FlashlightController : public engine::Behaviour {
public:
    engine::Ref<engine::Light> flashlight;        // the beam; required
    engine::Ref<engine::AudioSource> clickSound;  // optional, played on every switch
    engine::Ref<engine::Image> flashlightImage;   // the button's icon
    engine::AssetRef<engine::Texture> flashlightOnSprite, flashlightOffSprite;
    bool isOn = false;  // run-time

    void Start() override;

    // The button: flips the light, plays "flashlight" and the click, shows the matching icon.
    void ToggleFlashlight();
    // Off, with the click but without the "flashlight" sound (empty battery, pickup).
    void ForceOff();
    bool IsOn() const { return isOn; }

private:
    void ApplyLight();
    void ShowIcon();
    void Click();
};
