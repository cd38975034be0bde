// NoiseThrowable: a thrown noise maker. Its first impact raises a noise on the noise bus at the
// contact point, plays its impact clip there and slows it down; it removes itself `destroyAfter`
// seconds of game time later. It never touches the player who threw it: its colliders ignore the
// player's, so one spawned inside the player's capsule flies out instead of going off on the spot.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class NoiseThrowable : public engine::Behaviour {
public:
    float loudness = 1.0f;  // factor on the listener's hearing radius
    bool noiseOnFirstImpactOnly = true;
    engine::AssetRef<engine::AudioClip> impactSfx;
    float destroyAfter = 10.0f;  // seconds of game time after an impact; 0 or less keeps it

    bool triggered() const { return triggered_; }
    // Makes this object's colliders pass through those of `root` and its children.
    void IgnoreCollisionsWith(engine::GameObject& root);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool triggered_ = false;
};
