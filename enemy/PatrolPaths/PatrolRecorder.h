// PatrolRecorder: a developer tool that records the player's walk as a patrol route. While
// recording it keeps a point every `minPointDistance` metres; stopping builds waypoints ("WP_00",
// ...) under a parent object, gives them to the enemy as its route and stores the route in the
// preferences store, from where it is loaded at the next start of the scene. It works only in
// developer builds; elsewhere it stays disabled and touches neither the enemy nor the store.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class EnemyAI;
class PatrolPathAsset;

class PatrolRecorder : public engine::Behaviour {
public:
    engine::Ref<EnemyAI> enemy;             // none: the first in the scene
    engine::Ref<engine::Transform> player;  // none: the object tagged "Player"
    bool recording = false;
    float minPointDistance = 2.5f;  // metres
    engine::Ref<engine::Transform> waypointsParent;
    std::string parentName = "Patrol_Waypoints";
    bool closeLoop = true;
    bool autoSaveOnStop = true;
    bool autoLoadOnStart = true;

    const std::vector<engine::Vec3>& points() const { return points_; }
    // "PATROL_PATH__<product>__<scene>__<object name>".
    std::string PrefsKey() const;

    void StartRecord();
    void StopRecord();
    void ClearRoute();
    void SaveToPrefs();
    bool LoadFromPrefs();
    void SaveToAsset(PatrolPathAsset* asset);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Transform& Parent();
    void BuildWaypoints();
    void GiveRouteToEnemy();

    std::vector<engine::Vec3> points_;
    engine::Vec3 lastPoint_{0.0f};
};
