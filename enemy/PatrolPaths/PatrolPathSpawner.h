// PatrolPathSpawner: turns a PatrolPathAsset into waypoint objects ("WP_00", "WP_01", ...) under
// `waypointsParent` at creation and hands them to `enemy` as its patrol route.
#pragma once

#include "enemy/PatrolPaths/PatrolPathAsset.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

class EnemyAI;

class PatrolPathSpawner : public engine::Behaviour {
public:
    engine::AssetRef<PatrolPathAsset> asset;
    engine::Ref<engine::Transform> waypointsParent;  // none: a new "Patrol_Waypoints" object
    engine::Ref<EnemyAI> enemy;
    bool assignOnAwake = true;
    bool clearChildren = true;

    void SpawnAndAssign();
    void Awake() override;
};
