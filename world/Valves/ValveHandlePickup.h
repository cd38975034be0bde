// ValveHandlePickup: a loose valve handle. The action button puts it into the player's hand
// (PlayerGearCarrier); a valve without its handle takes it from there.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "player/Carry/CarriedItem.h"

class ValveHandlePickup : public CarriedItem {
public:
    engine::Ref<engine::Rigidbody> rb;                     // the object's own when unset
    std::vector<engine::Ref<engine::Collider>> colliders;  // every collider under it when empty
    engine::AssetRef<engine::AudioClip> pickSfx;           // one-shot at the handle when picked

    void Awake() override;

    // Into the hand of the scene's carrier (or the one on or under `player`) when it holds no
    // handle; the carrier refuses while the hand holds anything else.
    void Collect(engine::GameObject* player);
    // In hand: kinematic, no gravity, still, colliders turned into triggers (the layer stays).
    void SetCarriedPhysics(bool carried) override;
};
