// BatteryPickup: a battery lying in the world. Collect adds its charge to the active flashlight
// battery (clamped, so a full battery still takes it) and removes the pickup; with no active
// battery (the flashlight not found yet) it stays where it is.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class BatteryPickup : public engine::Behaviour {
public:
    float batteryAmount = 25;  // charge added, in the battery's units (maxBattery 100 by default)
    engine::AssetRef<engine::AudioClip> pickupSound;

    void Collect();
};
