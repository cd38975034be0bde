/*
 * Holds the flashlight's on/off state in isOn and copies it to the light and the button icon.
 * ToggleFlashlight and ForceOff change the flag first and then call ApplyLight and ShowIcon, which
 * only read it. Code that sets isOn directly leaves beam and icon behind until those run.
 */
#include "world/Flashlight/FlashlightController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

ENGINE_COMPONENT(FlashlightController) {
    type.Field("flashlight", &FlashlightController::flashlight);
    type.Field("clickSound", &FlashlightController::clickSound);
    type.Field("flashlightImage", &FlashlightController::flashlightImage);
    type.Field("flashlightOnSprite", &FlashlightController::flashlightOnSprite);
    type.Field("flashlightOffSprite", &FlashlightController::flashlightOffSprite);
    type.Operation("ToggleFlashlight", &FlashlightController::ToggleFlashlight);
    type.Operation("ForceOff", &FlashlightController::ForceOff);
}

void FlashlightController::Start() {
    if (!flashlight) Log::Warning("[Flashlight] no light set; the flashlight gives no beam");
    ShowIcon();
    ApplyLight();
}

void FlashlightController::ToggleFlashlight() {
    isOn = !isOn;
    ApplyLight();
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("flashlight");
    ShowIcon();
    Click();
}

// Doesn't check the current state, so a call on a light that is already off still clicks.
void FlashlightController::ForceOff() {
    isOn = false;
    ApplyLight();
    ShowIcon();
    Click();
}

void FlashlightController::ApplyLight() {
    // Only the light component is switched; this object stays active.
    if (Light* light = flashlight.Get()) light->SetEnabled(isOn);
}

void FlashlightController::ShowIcon() {
    Image* image = flashlightImage.Get();
    if (!image) return;
    const AssetRef<Texture>& sprite = isOn ? flashlightOnSprite : flashlightOffSprite;
    // Without a sprite for the new state the icon keeps the one it shows.
    if (sprite) image->sprite = sprite;
}

void FlashlightController::Click() {
    if (AudioSource* click = clickSound.Get()) click->Play();
}
