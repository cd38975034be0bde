/*
 * Gives the pickup's charge to the flashlight battery found in the scene, then plays a sound and
 * destroys the pickup.
 */
#include "world/Flashlight/BatteryPickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "world/Flashlight/FlashlightBattery.h"

using namespace engine;

ENGINE_COMPONENT(BatteryPickup) {
    type.Field("batteryAmount", &BatteryPickup::batteryAmount);
    type.Field("pickupSound", &BatteryPickup::pickupSound);
    type.Operation("Collect", &BatteryPickup::Collect);
}

void BatteryPickup::Collect() {
    FlashlightBattery* battery = FindObjectOfType<FlashlightBattery>();
    // Returning before the sound and Destroy keeps the pickup for a later try.
    if (!battery) return;
    battery->Recharge(batteryAmount);
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, transform().position());
    Destroy(&gameObject());
}
