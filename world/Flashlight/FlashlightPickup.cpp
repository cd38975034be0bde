/*
 * Hands the flashlight over by switching on objects that already exist in the scene, then hides
 * itself. Each reference is optional, and an unset one just skips its step.
 */
#include "world/Flashlight/FlashlightPickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "world/Flashlight/FlashlightController.h"

using namespace engine;

ENGINE_COMPONENT(FlashlightPickup) {
    type.Field("playerFlashlightController", &FlashlightPickup::playerFlashlightController);
    type.Field("flashlightUIButtonRoot", &FlashlightPickup::flashlightUIButtonRoot);
    type.Field("batteryUIPanelRoot", &FlashlightPickup::batteryUIPanelRoot);
    type.Field("pickupSfx", &FlashlightPickup::pickupSfx);
    type.Operation("Collect", &FlashlightPickup::Collect);
}

void FlashlightPickup::Collect() {
    if (FlashlightController* light = playerFlashlightController.Get()) {
        // The controller's object is activated before ForceOff uses it.
        if (!light->gameObject().activeSelf()) light->gameObject().SetActive(true);
        light->ForceOff();
    }
    if (GameObject* root = flashlightUIButtonRoot.Get()) root->SetActive(true);
    if (GameObject* root = batteryUIPanelRoot.Get()) root->SetActive(true);
    // Played at a point, not from a source on this object, which is switched off next.
    if (pickupSfx) AudioSource::PlayClipAtPoint(pickupSfx, transform().position(), 0.8f);
    gameObject().SetActive(false);
}
