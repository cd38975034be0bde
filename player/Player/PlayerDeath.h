// PlayerDeath: the player's side of dying. `Die` is what a landed enemy hit calls: it marks the
// player as dying, raises the process-wide invulnerability flag (so a second hit counts for
// nothing) and hands the rest to the scene's day counter. The day counter calls back twice:
// `RaiseRespawned` right after putting the player back, and `ResetProcessing` at the end of a
// respawn, which opens a short invulnerability window on real time. Sits on the player's root.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

class PlayerDeath : public engine::Behaviour {
public:
    // While true, `Die` and the enemy's attack do nothing. One flag for the whole process.
    static bool GlobalInvuln;
    // Raised by RaiseRespawned; every enemy forgets the player on it.
    static engine::Event<> OnPlayerRespawned;

    float invulnAfterRespawn = 1.0f;  // seconds of real time

    // Starts a death unless one is under way or the player is invulnerable.
    void Die();
    bool IsDying() const { return processing_; }
    static void RaiseRespawned();
    // Ends the death and restarts the post-respawn invulnerability window.
    void ResetProcessing();
    engine::Task CoPostRespawnInvuln(float duration);
    // A new run starts with nobody dying and nobody protected: clears the process-wide flag (which
    // a lost run leaves set) and the dying state of every PlayerDeath of the loaded scenes.
    static void ResetForNewRun();

private:
    bool processing_ = false;
};
