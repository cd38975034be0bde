/*
 * Records the player's walk as a list of points and turns it into a patrol route for the enemy.
 * Update samples while recording is on; StopRecord builds waypoint objects from the samples, gives
 * them to the enemy and may save them. Loading from prefs takes the same path through
 * BuildWaypoints and GiveRouteToEnemy, in that order. Once built, the waypoint objects take
 * precedence over the recorded points when saving.
 */
#include "enemy/PatrolPaths/PatrolRecorder.h"

#include "enemy/Enemy/EnemyAI.h"
#include "enemy/PatrolPaths/PatrolPathAsset.h"
#include "enemy/PatrolPaths/PatrolRoute.h"
#include "engine/core/DevTools.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"

using namespace engine;

ENGINE_COMPONENT(PatrolRecorder) {
    type.Field("enemy", &PatrolRecorder::enemy);
    type.Field("player", &PatrolRecorder::player);
    type.Field("minPointDistance", &PatrolRecorder::minPointDistance);
    type.Field("waypointsParent", &PatrolRecorder::waypointsParent);
    type.Field("parentName", &PatrolRecorder::parentName);
    type.Field("closeLoop", &PatrolRecorder::closeLoop);
    type.Field("autoSaveOnStop", &PatrolRecorder::autoSaveOnStop);
    type.Field("autoLoadOnStart", &PatrolRecorder::autoLoadOnStart);
    type.Operation("StartRecord", &PatrolRecorder::StartRecord);
    type.Operation("StopRecord", &PatrolRecorder::StopRecord);
    type.Operation("ClearRoute", &PatrolRecorder::ClearRoute);
    type.Operation("SaveToPrefs", &PatrolRecorder::SaveToPrefs);
}

void PatrolRecorder::Awake() {
    if (!kDevTools) {
        SetEnabled(false);
        return;
    }
    if (!enemy) enemy = FindObjectOfType<EnemyAI>(true);
    if (!player) {
        if (GameObject* tagged = GameObject::FindWithTag("Player")) player = &tagged->transform();
    }
}

void PatrolRecorder::Start() {
    // Awake has already looked up the enemy by now, so a loaded route has somebody to go to.
    if (autoLoadOnStart) LoadFromPrefs();
}

// The scene name and object name are part of the key, so each recorder has its own record.
// Renaming either one leaves the old record behind under the old key, and two recorders with the
// same name in one scene share a record.
std::string PatrolRecorder::PrefsKey() const {
    return "PATROL_PATH__" + Device::productName() + "__" + SceneManager::GetActiveScene().name() + "__" +
           gameObject().name();
}

void PatrolRecorder::Update() {
    if (!recording || !player) return;
    const Vec3 p = player->position();
    // The first sample is taken at once; later ones only after enough distance from the last
    // stored point. With a minimum of 1 m and steps of 0.4 m, points fall at 0, 1.2 and 2.4 m, so
    // spacing is at least the minimum, not exactly it. The empty test comes first because
    // lastPoint_ still holds the previous recording's end.
    if (points_.empty() || math::Distance(p, lastPoint_) >= minPointDistance) {
        // At the limit the recording stays on but further points are dropped.
        if (points_.size() >= PatrolRoute::kMaxPoints) return;
        points_.push_back(p);
        lastPoint_ = p;
    }
}

void PatrolRecorder::StartRecord() {
    if (!kDevTools) return;
    points_.clear();
    recording = true;
    Log::Info("[PatrolRecorder] Kayıt başladı.");
}

void PatrolRecorder::StopRecord() {
    if (!kDevTools) return;
    recording = false;
    if (points_.size() < 2) {
        Log::Warning("[PatrolRecorder] >=2 nokta gerekli.");
        return;
    }
    // The order matters: the enemy is given the objects built here, and saving reads their
    // positions.
    BuildWaypoints();
    GiveRouteToEnemy();
    Log::Info(Format("[PatrolRecorder] {0} nokta üretildi.", points_.size()));
    if (autoSaveOnStop) SaveToPrefs();
}

// Creates the parent object on first need and remembers it, so callers can rely on getting one.
Transform& PatrolRecorder::Parent() {
    if (!waypointsParent) waypointsParent = &GameObject::Create(parentName)->transform();
    return *waypointsParent;
}

void PatrolRecorder::BuildWaypoints() {
    Transform& parent = Parent();
    // Kept as a separate list because the children change while they are being destroyed. They
    // must be gone at once, since GiveRouteToEnemy reads whatever is under the parent right
    // afterwards.
    const std::vector<Transform*> old = parent.children();
    for (Transform* child : old)
        DestroyImmediate(&child->gameObject());
    for (size_t i = 0; i < points_.size(); ++i) {
        GameObject* wp = GameObject::Create(WaypointName(i), &parent);
        wp->transform().SetPosition(points_[i]);
    }
}

// Takes the route from the parent's children, not from points_, so it must run after
// BuildWaypoints. The enemy holds references to these objects, which is why each rebuild needs a
// new handover.
void PatrolRecorder::GiveRouteToEnemy() {
    EnemyAI* e = enemy.Get();
    if (!e) return;
    std::vector<Ref<Transform>> route;
    for (Transform* child : Parent().children())
        route.emplace_back(child);
    e->patrolPoints = std::move(route);
}

void PatrolRecorder::SaveToPrefs() {
    if (!kDevTools) return;
    PatrolRoute route;
    route.pts = points_;
    route.loop = closeLoop;
    Transform& parent = Parent();
    // With two or more waypoints their current positions are saved, so any moved since the
    // recording are stored where they stand now. Otherwise the recorded points are used.
    if (parent.childCount() > 1) {
        route.pts.clear();
        for (Transform* child : parent.children())
            route.pts.push_back(child->position());
    }
    // Waypoints under the parent are not limited in number, so the tail beyond the limit is cut
    // before writing.
    if (route.pts.size() > PatrolRoute::kMaxPoints) route.pts.resize(PatrolRoute::kMaxPoints);
    const std::string key = PrefsKey();
    Prefs::SetString(key, route.ToJson());
    Prefs::Save();
    Log::Info(Format("[PatrolRecorder] Kaydedildi ? {0} (pts:{1})", key, route.pts.size()));
}

bool PatrolRecorder::LoadFromPrefs() {
    if (!kDevTools) return false;
    const std::string key = PrefsKey();
    const std::string json = Prefs::GetString(key);
    // Empty text counts as no record and returns quietly, while text that Parse refuses is logged.
    // In both cases the enemy keeps the route it has.
    if (json.empty()) return false;
    std::string error;
    std::optional<PatrolRoute> route = PatrolRoute::Parse(json, error);
    if (!route) {
        Log::Warning(
            Format("[PatrolRecorder] {0} okunamadı ({1}); sahnenin rotası kullanılıyor.", key, error));
        return false;
    }
    if (route->pts.size() < 2) return false;
    // The loaded loop flag and points replace the recorder's own, so a later save works from the
    // loaded route.
    closeLoop = route->loop;
    points_ = route->pts;
    BuildWaypoints();
    GiveRouteToEnemy();
    Log::Info(Format("[PatrolRecorder] Yüklendi ? {0} (pts:{1})", key, points_.size()));
    return true;
}

// Empties the points, the waypoints and the enemy's route, but leaves the stored record alone. A
// recording in progress continues from an empty list.
void PatrolRecorder::ClearRoute() {
    if (!kDevTools) return;
    points_.clear();
    // Reads the reference directly instead of calling Parent(), which would create an object only
    // to find it empty.
    if (Transform* parent = waypointsParent.Get()) {
        const std::vector<Transform*> old = parent->children();
        for (Transform* child : old)
            DestroyImmediate(&child->gameObject());
    }
    if (EnemyAI* e = enemy.Get()) e->patrolPoints.clear();
    Log::Info("[PatrolRecorder] Rota temizlendi.");
}

void PatrolRecorder::SaveToAsset(PatrolPathAsset* asset) {
    if (!kDevTools || !asset) return;
    std::vector<Vec3> pts;
    Transform& parent = Parent();
    // Same preference as in SaveToPrefs: placed waypoints first, recorded points only when there
    // are fewer than two.
    if (parent.childCount() >= 2) {
        for (Transform* child : parent.children())
            pts.push_back(child->position());
    } else {
        pts = points_;
    }
    // Checked before the asset is touched, so a route that is too short leaves its contents
    // intact.
    if (pts.size() < 2) {
        Log::Warning("Kaydedilecek nokta yok.");
        return;
    }
    asset->points = std::move(pts);
    asset->closeLoop = closeLoop;
    Log::Info(Format("[PatrolRecorder] {0} nokta asset'e yazıldı: {1}", asset->points.size(), asset->Path()));
}
