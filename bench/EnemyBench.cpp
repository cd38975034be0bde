// Enemy figures in the house (the game scene as it ships), with 1, 4, 16 and 64 enemies on its
// mesh, all patrolling their route, then all chasing a player who walks about the hall:
//  - BM_EnemyThink: the enemies' own work per frame (senses and their rays, the stun meter, the
//    state machine and its destination queries), timed alone while the rest of each frame runs
//    untimed (goal: 64 chasing under 2 ms), with path plans and heap allocations per frame,
//  - BM_EnemyFrame: whole game frames with the enemies in them (navigation, physics, animators).
// The player cannot die here. Run from a release build: build/release/bench/EnemyBench.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "enemy/Enemy/EnemyAI.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player/PlayerDeath.h"

using namespace engine;

namespace {

std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_allocations{0};

void* Counted(size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

constexpr float kDt = 1.0f / 60.0f;

struct House {
    House(int count, bool chase) {
        Log::SetQuiet(true);
        Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        engine = std::make_unique<Engine>();
        if (!SceneManager::LoadSceneNow("GameScene")) Log::Error("[EnemyBench] GameScene did not load");
        PlayerDeath::GlobalInvuln = true;
        player = GameObject::FindWithTag("Player");
        if (auto* rb = player ? player->GetComponent<Rigidbody>() : nullptr) rb->SetIsKinematic(true);
        EnemyAI* shipped = FindObjectOfType<EnemyAI>();
        const auto route = shipped ? shipped->patrolPoints : std::vector<Ref<Transform>>{};
        const AssetRef<Prefab> prefab = AssetRef<Prefab>::Load("Prefabs/Enemy");
        enemies.push_back(shipped);
        for (int i = 1; i < count && prefab && !route.empty(); ++i) {
            const Vec3 at = route[static_cast<size_t>(i) % route.size()]->position();
            GameObject* go = Instantiate(*prefab, at, math::Identity());
            auto* ai = go->GetComponent<EnemyAI>();
            ai->patrolPoints = route;
            enemies.push_back(ai);
        }
        for (EnemyAI* ai : enemies) {
            // Chasing: everyone hears the player wherever it is; patrolling: nobody senses it.
            ai->hearingRadius = chase ? 1000.0f : 0.0f;
            ai->viewDistance = chase ? ai->viewDistance : 0.0f;
        }
        this->chase = chase;
        for (int i = 0; i < 240; ++i)
            Frame();
    }
    ~House() { PlayerDeath::GlobalInvuln = false; }
    void MovePlayer() {
        const float t = static_cast<float>(frame) * kDt;
        const Vec3 at =
            chase ? Vec3(0.8f * std::sin(t * 0.7f), 0, 9 + 7 * std::sin(t * 0.3f)) : Vec3(60, 0, -60);
        player->transform().SetPosition(at);
    }
    void Frame() {
        MovePlayer();
        engine->StepFrames(1, kDt);
        ++frame;
    }
    uint64_t Plans() const {
        uint64_t n = 0;
        for (EnemyAI* ai : enemies)
            if (ai && ai->agent) n += ai->agent->pathPlans();
        return n;
    }
    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    std::vector<EnemyAI*> enemies;
    bool chase = false;
    int frame = 0;
};

void BM_EnemyThink(benchmark::State& state, bool chase) {
    House house(static_cast<int>(state.range(0)), chase);
    // The enemies think only when called here; the rest of each frame runs untimed.
    for (EnemyAI* ai : house.enemies)
        ai->SetEnabled(false);
    for (int i = 0; i < 60; ++i) {
        house.Frame();
        for (EnemyAI* ai : house.enemies)
            ai->Update();
    }
    const uint64_t plansBefore = house.Plans();
    g_allocations = 0;
    int chasing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        house.Frame();
        g_counting = true;
        state.ResumeTiming();
        for (EnemyAI* ai : house.enemies)
            ai->Update();
        state.PauseTiming();
        g_counting = false;
        for (EnemyAI* ai : house.enemies)
            chasing += ai->state() == EnemyAI::State::Chase;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load()) / frames;
    state.counters["plans_per_frame"] = static_cast<double>(house.Plans() - plansBefore) / frames;
    state.counters["chasing"] = static_cast<double>(chasing) / frames;
}

void BM_EnemyFrame(benchmark::State& state, bool chase) {
    House house(static_cast<int>(state.range(0)), chase);
    const uint64_t plansBefore = house.Plans();
    for (auto _ : state)
        house.Frame();
    state.counters["plans_per_frame"] =
        static_cast<double>(house.Plans() - plansBefore) / static_cast<double>(state.iterations());
}

const bool g_registered = [] {
    for (bool chase : {false, true}) {
        const char* what = chase ? "Chasing" : "Patrolling";
        benchmark::RegisterBenchmark((std::string("BM_EnemyThink/") + what).c_str(), BM_EnemyThink, chase)
            ->Arg(1)
            ->Arg(4)
            ->Arg(16)
            ->Arg(64)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_EnemyFrame/") + what).c_str(), BM_EnemyFrame, chase)
            ->Arg(1)
            ->Arg(4)
            ->Arg(16)
            ->Arg(64)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

void* operator new(size_t size) {
    return Counted(size);
}
void* operator new[](size_t size) {
    return Counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
