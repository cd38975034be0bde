// GearPickup: a loose gear of the gear board. The action button puts it into the player's hand
// (PlayerGearCarrier); the board's slots take it out of the hand again. Its `gearId` must match a
// slot's `requiredId` for the board to count it as right.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "player/Carry/CarriedItem.h"

class GearPickup : public CarriedItem {
public:
    int32_t gearId = 0;
    engine::Ref<engine::Rigidbody> rb;                     // the object's own when unset
    std::vector<engine::Ref<engine::Collider>> colliders;  // every collider under it when empty
    engine::AssetRef<engine::AudioClip> pickSfx;           // one-shot at the gear when picked

    void Awake() override;

    // Into the hand of the scene's carrier (or the one on or under `player`).
    void Collect(engine::GameObject* player);
    // In hand: kinematic, no gravity, still, colliders off, layer "Ignore Raycast"; back in the
    // world: a free body on "Default" that the aim ray hits again.
    void SetCarriedPhysics(bool carried) override;
};
