// GoldPickup: a collectable coin. Touched by the player (a collider tagged "Player"), it pays its
// amount into the wallet, the run statistics, the achievements and the round score, plays its sound
// and effect where it lay, tells the spawner that made it, and removes itself. A coin is taken
// once, however many of the player's colliders touch it before it is gone.
#pragma once

#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class Prefab;
}  // namespace engine

class CoinSpawnManager;
class CoinSpawnPoint;

class GoldPickup : public engine::Behaviour {
public:
    int32_t amount = 1;
    engine::AssetRef<engine::AudioClip> pickSfx;
    engine::AssetRef<engine::Prefab> pickVfxPrefab;
    // Set by the spawner that made the coin; none for coins placed by hand.
    engine::Ref<CoinSpawnManager> originSpawner;
    engine::Ref<CoinSpawnPoint> originPoint;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Takes the coin (see the header); a second call does nothing.
    void Collect();
    bool IsCollected() const { return collected_; }

private:
    bool collected_ = false;
};
