// GhostModePlayer: lets the player's body pass through chosen physics layers (walls, doors) in a
// difficulty mode whose profile allows it. It switches off collisions between its own object's
// layer and each chosen layer in the physics layer-collision table, remembers exactly the pairs it
// switched, and switches those back when re-applied or destroyed. Pairs that were already ignored
// are left as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

class GhostModePlayer : public engine::Behaviour {
public:
    bool readFromDifficultyProfile = true;  // take the switch and the layers from the current profile
    uint32_t localGhostLayers = 0;          // layer mask used when the profile is not read
    std::vector<int> changedLayers;         // layers whose pair with `playerLayer` this switched off
    int playerLayer = 0;                    // this object's layer when last applied

    void ApplyIfGhost();
    void RevertIgnores();
    void ReapplyGhost();

    void Start() override;
    void OnDestroy() override;
};
