// ToxicKillVolume: a trigger volume (toxic water, gas) that kills the player who enters it, with a
// death sound and effect, and then ignores that player for `retriggerDelay` seconds of game time.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Task.h"

class ToxicKillVolume : public engine::Behaviour {
public:
    std::string playerTag = "Player";
    float retriggerDelay = 1.0f;                      // seconds of game time
    engine::AssetRef<engine::AudioClip> deathSfx;     // played once at the volume on a kill
    engine::AssetRef<engine::Prefab> deathVfxPrefab;  // spawned at the player's root on a kill

    void OnTriggerEnter(engine::Collider& other) override;

    // The player root `other` belongs to, or null: the collider's own object when tagged, else its
    // rigid body's object (or, without one, its hierarchy's root) when tagged.
    engine::GameObject* FindPlayerRoot(engine::Collider& other) const;
    // True while `player` waits out the retrigger delay.
    bool IsCoolingDown(const engine::GameObject& player) const;

private:
    engine::Task CoKill(engine::Ref<engine::GameObject> player);
    std::vector<engine::Ref<engine::GameObject>> cooldown_;
};
