/*
 * Applies the ghost layers at start and undoes them on destruction, with changedLayers as the
 * record that links the two. The collision table belongs to the physics system and not to this
 * object, so a pair left switched off would outlast the player.
 */
#include "player/Player/GhostModePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "run/DifficultMode/DifficultyManager.h"

using namespace engine;

ENGINE_COMPONENT(GhostModePlayer) {
    type.Field("readFromDifficultyProfile", &GhostModePlayer::readFromDifficultyProfile);
    type.Field("localGhostLayers", &GhostModePlayer::localGhostLayers);
    type.Operation("ApplyIfGhost", &GhostModePlayer::ApplyIfGhost);
    type.Operation("RevertIgnores", &GhostModePlayer::RevertIgnores);
    type.Operation("ReapplyGhost", &GhostModePlayer::ReapplyGhost);
}

void GhostModePlayer::Start() {
    ApplyIfGhost();
}

void GhostModePlayer::OnDestroy() {
    RevertIgnores();
}

void GhostModePlayer::ApplyIfGhost() {
    const DifficultyManager* manager = DifficultyManager::Instance.Get();
    const DifficultyProfile* profile = manager ? manager->CurrentProfile() : nullptr;
    const bool fromProfile = profile && profile->playerPassThroughWalls;
    const bool fromLocal = !readFromDifficultyProfile && localGhostLayers != 0;
    if (!fromProfile && !fromLocal) return;

    // The local mask also serves when the profile grants passage but reading from it is turned
    // off; a mask of 0 then changes nothing.
    const uint32_t mask =
        readFromDifficultyProfile && profile ? profile->ghostPassThroughLayers : localGhostLayers;
    playerLayer = gameObject().layer();
    for (int layer = 0; layer < 32; ++layer) {
        if ((mask & (1u << layer)) == 0) continue;
        // Skipping ignored pairs keeps them out of the record, so reverting cannot switch on a
        // pair someone else disabled. It also stops a repeated call from recording a layer twice.
        if (Physics::GetIgnoreLayerCollision(playerLayer, layer)) continue;
        Physics::IgnoreLayerCollision(playerLayer, layer, true);
        changedLayers.push_back(layer);
    }
}

void GhostModePlayer::RevertIgnores() {
    for (const int layer : changedLayers) {
        if (Physics::GetIgnoreLayerCollision(playerLayer, layer))
            Physics::IgnoreLayerCollision(playerLayer, layer, false);
    }
    changedLayers.clear();
}

void GhostModePlayer::ReapplyGhost() {
    // Reverting has to come first, because applying overwrites the playerLayer that the recorded
    // pairs depend on.
    RevertIgnores();
    ApplyIfGhost();
}
