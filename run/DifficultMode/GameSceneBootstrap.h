// GameSceneBootstrap: starts a run when the game scene starts. Reports the session start, applies
// the chosen mode (the profile to the enemies, ghost mode to the player), stamps a once-a-day mode
// as played, opens the run in the statistics and in the run records, clears what a lost run left
// of the player's death state, enables the player's controller, locks the cursor and lets game
// time run. Runs once per load of the game scene, so a restart is a new run.
#pragma once

#include "engine/core/Behaviour.h"

class GameSceneBootstrap : public engine::Behaviour {
public:
    bool forceEnablePlayerController = true;

    void Start() override;
};
