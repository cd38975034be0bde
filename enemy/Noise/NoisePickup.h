// NoisePickup: a noise maker lying in the house. The player's use (the interaction button) adds
// `amount` throwables to the throw controller and removes the pickup; it is spent at the first use,
// however many uses arrive in one frame.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class NoisePickup : public engine::Behaviour {
public:
    int32_t amount = 1;
    engine::AssetRef<engine::AudioClip> pickupSfx;

    bool collected() const { return collected_; }
    void Collect();

private:
    bool collected_ = false;
};
