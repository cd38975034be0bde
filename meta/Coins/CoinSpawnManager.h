// CoinSpawnManager: the scene's coin spawner. At scene start it puts coins on a chosen set of spawn
// points (a fixed number of points picked at random, or each point by chance), each at a random spot
// around its point, dropped onto the ground and kept apart from the other coins of that pass; a
// taken coin comes back at its point after a random delay of game time when the point asks for
// one. One per scene; nothing of it is stored.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class Prefab;
}

class CoinSpawnPoint;
class GoldPickup;

class CoinSpawnManager : public engine::Behaviour {
public:
    static engine::Ref<CoinSpawnManager> Instance;

    engine::AssetRef<engine::Prefab> coinPrefab;
    bool autoFindPoints = true;  // at scene start, use every active spawn point of the scene
    std::vector<engine::Ref<CoinSpawnPoint>> points;
    int32_t spawnCount = 8;            // 0 or less: each point by chance
    float spawnChance = 0.6f;          // with spawnCount <= 0, chance of a coin per point
    float spawnJitterRadius = 0.75f;   // metres on the ground plane; up to 0.001: the exact point
    float groundHoverEpsilon = 0.01f;  // metres between the coin and the ground
    float minSeparation = 0.6f;        // metres between coins of one pass; up to 0.001: no check
    int32_t maxSampleAttempts = 8;     // candidate spots per coin (at least one)
    bool debugLogs = false;
    bool drawGizmos = true;  // editor drawing only

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Places the scene-start coins afresh (called from Start).
    void InitialPlacement();
    // A coin made here was taken: the point is emptied and, when it asks for it, refilled later.
    void NotifyCollected(GoldPickup* coin);

    // The live coin of `point`, or null.
    engine::GameObject* CoinAt(const CoinSpawnPoint* point) const;
    bool IsRespawning(const CoinSpawnPoint* point) const;
    // Every live coin this spawner made.
    std::vector<engine::GameObject*> ActiveCoins() const;

private:
    struct PointCoin {
        engine::Ref<CoinSpawnPoint> point;
        engine::Ref<engine::GameObject> coin;
    };

    void TrySpawnAt(CoinSpawnPoint* point, std::vector<engine::Vec3>* placedThisPass);
    engine::Vec3 SampleSpot(const engine::Vec3& base, const std::vector<engine::Vec3>* placedThisPass) const;
    void WarnAboutStackedPoints() const;
    engine::Task CoRespawn(engine::Ref<CoinSpawnPoint> point);
    void SetCoin(CoinSpawnPoint* point, engine::GameObject* coin);

    std::vector<PointCoin> activeByPoint_;
    std::vector<engine::Ref<CoinSpawnPoint>> respawning_;
};

// Fisher–Yates from the end, drawing each index with `draw(n)` in [0, n).
template <class T, class Draw>
void ShuffleFromEnd(std::vector<T>& items, Draw draw) {
    size_t n = items.size();
    while (n > 1) {
        const size_t j = static_cast<size_t>(draw(static_cast<int>(n)));
        --n;
        std::swap(items[j], items[n]);
    }
}
