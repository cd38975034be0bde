/*
 * Builds one waypoint object per point of a route asset and gives the enemy the resulting list, at
 * Awake or when the operation is called.
 */
#include "enemy/PatrolPaths/PatrolPathSpawner.h"

#include <vector>

#include "enemy/Enemy/EnemyAI.h"
#include "enemy/PatrolPaths/PatrolRoute.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

using namespace engine;

ENGINE_COMPONENT(PatrolPathSpawner) {
    type.Field("asset", &PatrolPathSpawner::asset);
    type.Field("waypointsParent", &PatrolPathSpawner::waypointsParent);
    type.Field("enemy", &PatrolPathSpawner::enemy);
    type.Field("assignOnAwake", &PatrolPathSpawner::assignOnAwake);
    type.Field("clearChildren", &PatrolPathSpawner::clearChildren);
    type.Operation("SpawnAndAssign", &PatrolPathSpawner::SpawnAndAssign);
}

void PatrolPathSpawner::Awake() {
    if (assignOnAwake) SpawnAndAssign();
}

void PatrolPathSpawner::SpawnAndAssign() {
    const PatrolPathAsset* path = asset.Get();
    // An asset with fewer than two points changes nothing: old waypoints and the enemy's present
    // route both stay.
    if (!path || path->points.size() < 2) return;
    if (!waypointsParent) waypointsParent = &GameObject::Create("Patrol_Waypoints")->transform();
    Transform* parent = waypointsParent.Get();
    if (clearChildren) {
        // Iterates over a separate list, because destroying a child changes the parent's children
        // during the loop.
        const std::vector<Transform*> old = parent->children();
        for (Transform* child : old)
            DestroyImmediate(&child->gameObject());
    }
    std::vector<Ref<Transform>> route;
    for (size_t i = 0; i < path->points.size(); ++i) {
        GameObject* wp = GameObject::Create(WaypointName(i), parent);
        wp->transform().SetPosition(path->points[i]);
        route.emplace_back(&wp->transform());
    }
    // Replaces the whole route at once. With clearChildren off, older waypoints stay under the
    // parent but are not part of it.
    if (EnemyAI* e = enemy.Get()) e->patrolPoints = std::move(route);
}
