/*
 * Looks for the player's death component on the object itself, then up its parents, then down its
 * children, and turns to the day manager when all three searches come up empty.
 */
#include "world/Hazards/HazardDeath.h"

#include "engine/core/GameObject.h"
#include "player/Player/PlayerDeath.h"
#include "run/Days/DayManager.h"

using namespace engine;

bool KillPlayerByHazard(GameObject& player) {
    PlayerDeath* death = player.GetComponent<PlayerDeath>();
    if (!death) death = player.GetComponentInParent<PlayerDeath>();
    if (!death) death = player.GetComponentInChildren<PlayerDeath>();
    if (death) {
        death->Die();
        return true;
    }
    if (DayManager* days = DayManager::Instance.Get()) {
        days->HandlePlayerDeath();
        return true;
    }
    return false;
}
