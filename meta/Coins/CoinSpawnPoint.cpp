/*
 * Publishes the spawn point's settings by name through the engine's reflection; the code here has
 * no other behaviour.
 */
#include "meta/Coins/CoinSpawnPoint.h"

#include "engine/core/Reflection.h"

ENGINE_COMPONENT(CoinSpawnPoint) {
    type.Field("enabledPoint", &CoinSpawnPoint::enabledPoint);
    type.Field("respawnDelayRange", &CoinSpawnPoint::respawnDelayRange);
    type.Field("gizmoColor", &CoinSpawnPoint::gizmoColor);
    type.Field("gizmoRadius", &CoinSpawnPoint::gizmoRadius);
}
