/*
 * Places coins on spawn points and refills them after pickup, with two records guarding each
 * point: the coin it holds and whether a respawn is waiting. Start gathers the points and runs the
 * first pass; every spawn, first or later, goes through TrySpawnAt, which refuses a point found in
 * either record. A spawned coin carries references back to its spawner and point, and
 * NotifyCollected uses the point to empty the record and start the delayed respawn.
 */
#include "meta/Coins/CoinSpawnManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "meta/Coins/CoinSpawnPoint.h"
#include "meta/Coins/GoldPickup.h"

using namespace engine;

Ref<CoinSpawnManager> CoinSpawnManager::Instance;

ENGINE_COMPONENT(CoinSpawnManager) {
    type.Field("coinPrefab", &CoinSpawnManager::coinPrefab);
    type.Field("autoFindPoints", &CoinSpawnManager::autoFindPoints);
    type.Field("points", &CoinSpawnManager::points);
    type.Field("spawnCount", &CoinSpawnManager::spawnCount);
    type.Field("spawnChance", &CoinSpawnManager::spawnChance);
    type.Field("spawnJitterRadius", &CoinSpawnManager::spawnJitterRadius);
    type.Field("groundHoverEpsilon", &CoinSpawnManager::groundHoverEpsilon);
    type.Field("minSeparation", &CoinSpawnManager::minSeparation);
    type.Field("maxSampleAttempts", &CoinSpawnManager::maxSampleAttempts);
    type.Field("debugLogs", &CoinSpawnManager::debugLogs);
    type.Field("drawGizmos", &CoinSpawnManager::drawGizmos);
}

namespace {

std::string Describe(const Vec3& p) {
    return Format("({0:F2}, {1:F2}, {2:F2})", p.x, p.y, p.z);
}

bool IsUsable(const CoinSpawnPoint* point) {
    return point && point->IsUsable();
}

}  // namespace

void CoinSpawnManager::Awake() {
    // Unlike the wallet and the ads services, the object is not kept across scene loads, so
    // OnDestroy frees Instance for a later spawner.
    ClaimFirstInstance(this, Instance);
}

void CoinSpawnManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void CoinSpawnManager::Start() {
    if (autoFindPoints) {
        // With autoFindPoints on, a list of points set up in the scene is discarded.
        points.clear();
        for (CoinSpawnPoint* point : FindObjectsOfType<CoinSpawnPoint>())
            points.emplace_back(point);
    }
    if (debugLogs) WarnAboutStackedPoints();
    InitialPlacement();
}

void CoinSpawnManager::WarnAboutStackedPoints() const {
    // Points that share a ground position (to the centimetre) would stack their coins.
    std::map<std::pair<int64_t, int64_t>, std::vector<const CoinSpawnPoint*>> byGround;
    for (const Ref<CoinSpawnPoint>& ref : points) {
        const CoinSpawnPoint* point = ref.Get();
        if (!IsUsable(point)) continue;
        const Vec3 p = point->transform().position();
        // Rounds to whole centimetres and leaves height out: x values of 1.234 and 1.23 both
        // become 123, so points at different heights can still fall into one group.
        const auto key = std::make_pair(static_cast<int64_t>(std::nearbyint(p.x * 100.0)),
                                        static_cast<int64_t>(std::nearbyint(p.z * 100.0)));
        byGround[key].push_back(point);
    }
    for (const auto& [key, group] : byGround) {
        if (group.size() < 2) continue;
        Log::Warning(Format("[CoinSpawn] Aynı XZ pozisyonda {0} point var. (Hepsi üst üste olabilir)",
                            static_cast<int>(group.size())));
        for (const CoinSpawnPoint* point : group) {
            const std::string where = Describe(point->transform().position());
            Log::Warning(Format("  - {0} @ {1}", point->gameObject().name(), where));
        }
    }
}

void CoinSpawnManager::InitialPlacement() {
    if (!coinPrefab || points.empty()) return;
    std::vector<CoinSpawnPoint*> usable;
    for (const Ref<CoinSpawnPoint>& ref : points)
        if (CoinSpawnPoint* point = ref.Get(); IsUsable(point)) usable.push_back(point);
    if (usable.empty()) return;

    // Both records are emptied before spawning, because TrySpawnAt skips a point that has a coin
    // or a waiting respawn.
    activeByPoint_.clear();
    respawning_.clear();
    // Collects the spots used in this pass, so each new coin can keep its distance from the
    // earlier ones.
    std::vector<Vec3> placed;
    if (spawnCount <= 0) {
        // Each point is drawn for separately, so the number of coins varies from run to run.
        for (CoinSpawnPoint* point : usable)
            if (Random::value() <= spawnChance) TrySpawnAt(point, &placed);
        return;
    }
    // Taking the front of a shuffled list gives random points without repeats.
    ShuffleFromEnd(usable, [](int n) { return Random::Range(0, n); });
    // spawnCount is positive here, so the cast cannot wrap. A count of 8 with 5 usable points
    // places 5 coins.
    const size_t count = std::min(static_cast<size_t>(spawnCount), usable.size());
    for (size_t i = 0; i < count; ++i)
        TrySpawnAt(usable[i], &placed);
}

GameObject* CoinSpawnManager::CoinAt(const CoinSpawnPoint* point) const {
    // The extra test of point matters because a Ref to a destroyed point also yields null and
    // would otherwise match a null argument.
    for (const PointCoin& entry : activeByPoint_)
        if (entry.point.Get() == point && point) return entry.coin.Get();
    return nullptr;
}

bool CoinSpawnManager::IsRespawning(const CoinSpawnPoint* point) const {
    return point && std::any_of(respawning_.begin(), respawning_.end(),
                                [point](const Ref<CoinSpawnPoint>& r) { return r.Get() == point; });
}

std::vector<GameObject*> CoinSpawnManager::ActiveCoins() const {
    std::vector<GameObject*> coins;
    // An entry counts only while both its coin and its point still exist.
    for (const PointCoin& entry : activeByPoint_)
        if (GameObject* coin = entry.coin.Get(); coin && entry.point) coins.push_back(coin);
    return coins;
}

void CoinSpawnManager::SetCoin(CoinSpawnPoint* point, GameObject* coin) {
    // Reuses the point's entry, so there is one per point however often its coin is replaced.
    for (PointCoin& entry : activeByPoint_) {
        if (entry.point.Get() == point) {
            entry.coin = coin;
            return;
        }
    }
    activeByPoint_.push_back({Ref<CoinSpawnPoint>(point), Ref<GameObject>(coin)});
}

void CoinSpawnManager::TrySpawnAt(CoinSpawnPoint* point, std::vector<Vec3>* placedThisPass) {
    const Prefab* prefab = coinPrefab.Get();
    if (!point || !prefab) return;
    // Keeps a point to one coin, and keeps a spawn from getting ahead of a respawn that is still
    // waiting.
    if (CoinAt(point) || IsRespawning(point)) return;

    const Vec3 position = SampleSpot(point->transform().position(), placedThisPass);
    GameObject* coin = Instantiate(*prefab, position, math::Identity());
    if (!coin) {
        Log::Warning("[CoinSpawn] coinPrefab oluşturulamadı.");
        return;
    }
    coin->SetName("Coin");
    SetCoin(point, coin);
    // NotifyCollected ignores a coin without an origin point, so these links are what make a
    // respawn possible.
    if (GoldPickup* pickup = coin->GetComponent<GoldPickup>()) {
        pickup->originSpawner = this;
        pickup->originPoint = point;
    }
    // Recorded only after the coin exists, so a failed spawn does not block space for the others.
    if (placedThisPass) placedThisPass->push_back(position);
    if (debugLogs) {
        const std::string where = Describe(position);
        Log::Info(Format("[CoinSpawn] Spawn @ {0} -> {1}", point->gameObject().name(), where));
    }
}

Vec3 CoinSpawnManager::SampleSpot(const Vec3& base, const std::vector<Vec3>* placedThisPass) const {
    // The first coin of a pass and every respawn have nothing to be compared with, so they accept
    // their first candidate.
    const bool separate = placedThisPass && !placedThisPass->empty() && minSeparation > 0.001f;
    const int attempts = std::max(maxSampleAttempts, 1);
    Vec3 candidate = base;
    float height = base.y;
    for (int k = 0;;) {
        candidate = base;
        if (spawnJitterRadius > 0.001f) {
            const Vec2 offset = Random::insideUnitCircle();
            candidate.x = base.x + offset.x * spawnJitterRadius;
            candidate.z = base.z + offset.y * spawnJitterRadius;
        }
        RaycastHit hit;
        // The ray starts 2 above the point and is 10 long, so it finds ground down to 8 below it.
        // Trigger colliders do not count as ground. On a miss the point's own height is used,
        // without the hover distance.
        height = Physics::Raycast(candidate + Vec3(0, 2, 0), Vec3(0, -1, 0), hit, 10.0f, Physics::kAllLayers,
                                  QueryTriggerInteraction::Ignore)
                     ? hit.point.y + groundHoverEpsilon
                     : base.y;
        if (!separate) break;
        const bool tooClose = std::any_of(placedThisPass->begin(), placedThisPass->end(), [&](const Vec3& p) {
            const float dx = p.x - candidate.x, dz = p.z - candidate.z;
            // Compares squared distances on the ground plane: with minSeparation 0.6 the limit is
            // 0.36, so offsets of 0.3 and 0.4 (0.25) are too close, while 0.5 and 0.4 (0.41) pass.
            return dx * dx + dz * dz < minSeparation * minSeparation;
        });
        if (!tooClose) break;
        // When the attempts run out the last candidate is used although it is too close, so
        // crowding never costs a coin.
        if (++k >= attempts) break;
    }
    return {candidate.x, height, candidate.z};
}

void CoinSpawnManager::NotifyCollected(GoldPickup* coin) {
    if (!coin) return;
    CoinSpawnPoint* point = coin->originPoint.Get();
    if (!point) return;
    // Only the coin reference is cleared; the entry stays for SetCoin to fill again.
    for (PointCoin& entry : activeByPoint_)
        if (entry.point.Get() == point) entry.coin = nullptr;
    // A second report for the same point must not start a second timer.
    if (IsRespawning(point)) return;
    const Vec2 range = point->respawnDelayRange;
    // A range of (0, 0) means the point stays empty, while (3, 5) gives 34 and starts a respawn.
    if (range.x * range.x + range.y * range.y > 0.0001f) StartTask(CoRespawn(Ref<CoinSpawnPoint>(point)));
}

Task CoinSpawnManager::CoRespawn(Ref<CoinSpawnPoint> point) {
    // Marks the point as waiting for the whole delay, which makes TrySpawnAt and NotifyCollected
    // leave it alone.
    respawning_.push_back(point);
    const Vec2 range = point->respawnDelayRange;
    // Sorting the two ends lets a range entered backwards work: (5, 2) draws between 2 and 5.
    const float delay = Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
    if (delay > 0) co_await WaitSeconds(delay);
    // Must come before TrySpawnAt, which refuses a point still listed here. If the point was
    // destroyed during the wait, both sides are null and the dead entries are removed.
    std::erase_if(respawning_, [&](const Ref<CoinSpawnPoint>& r) { return r.Get() == point.Get(); });
    // The point is looked up again because it may have vanished during the wait. Passing no list
    // turns the separation check off for a respawned coin.
    if (CoinSpawnPoint* p = point.Get(); p && !CoinAt(p)) TrySpawnAt(p, nullptr);
}
