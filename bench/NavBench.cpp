// Navigation figures, on every level's baked mesh (NavMeshes/<Level>.navmesh from the build):
//  - bake time per level (Recast, from the level's static colliders; the scene is loaded once),
//  - load time per level (read, check and hand the file to Detour; goal under 20 ms),
//  - path queries (NavMesh::CalculatePath) and nearest-point queries (NavMesh::SamplePosition)
//    through our layer against bare Detour calls answering the same queries on the same mesh in
//    the same run (goal: ours within 1.2x),
//  - the navigation step with 1, 4, 16 and 64 agents patrolling, and chasing a moving target
//    (a new destination every frame), per frame, with 16 carving posts standing about,
//  - heap allocations per frame in that steady state (operator new and Detour's allocator; goal 0).
// Run from a release build: build/release/bench/NavBench.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshInstance.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSceneGeometry.h"
#include "engine/nav/NavigationSystem.h"

using namespace engine;

namespace {

// Gate for the allocation counter below. BM_Agents opens it just around its timed loop, so
// loading, warm-up and the other benchmarks add nothing to the count. Operator new and Detour's
// allocator both add to the same total.
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_allocations{0};

// The body behind both operator new forms. Operator new may not return null, but malloc(0) may, so
// a request for zero bytes asks for one; otherwise an empty request could be taken for a failure
// and throw.
void* Counted(size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Detour reports failure through a null pointer, so this returns malloc's result as it is and does
// not throw as Counted does. The lifetime hint plays no part in the count.
void* DetourAlloc(size_t size, dtAllocHint) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// The bool exists to run the lambda during static initialisation, before main creates a mesh. The
// two functions must stay a pair: what DetourAlloc takes from malloc, std::free gives back.
const bool g_detourCounted = [] {
    dtAllocSetCustom(DetourAlloc, std::free);
    return true;
}();

constexpr float kDt = 1.0f / 60.0f;

// The level names are the stems of the .json files. The folder must exist: the iterator throws if
// it does not, and g_registered calls this during static initialisation, where an uncaught
// exception ends the program.
std::vector<std::string> Levels() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_CONTENT_DIR "/Levels")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the benchmarks in the same order from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

// One level loaded in its own engine, built anew by each benchmark function before its timed loop.
// The content roots are set before the engine starts and the scene loads, and the navigation
// system is looked up last.
struct LevelEngine {
    explicit LevelEngine(const std::string& level) {
        Log::SetQuiet(true);
        Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        engine = std::make_unique<Engine>();
        if (!SceneManager::LoadSceneNow(level)) Log::Error("[NavBench] " + level + " did not load");
        nav = NavigationSystem::Current();
        if (!nav->mesh()) Log::Error("[NavBench] " + level + " has no mesh");
    }
    // Mesh points reachable from the first one, on a 1.5 m grid over the mesh.
    std::vector<Vec3> Points() const {
        std::vector<Vec3> points;
        const NavMeshParams& p = nav->mesh()->params();
        const float width = static_cast<float>(p.tilesX * p.tileCells) * p.cellSize;
        const float depth = static_cast<float>(p.tilesZ * p.tileCells) * p.cellSize;
        // These are world heights: x and z are offset by the mesh origin, y is not. With the 0.6 m
        // radius below, the three passes find floors near 0, 1.8 and 3 m.
        for (float y : {0.0f, 1.8f, 3.0f}) {
            for (float x = 0.5f; x < width; x += 1.5f) {
                for (float z = 0.5f; z < depth; z += 1.5f) {
                    NavMeshHit hit;
                    const Vec3 at(p.origin[0] + x, y, p.origin[2] + z);
                    if (!NavMesh::SamplePosition(at, hit, 0.6f, NavMesh::AllAreas)) continue;
                    NavMeshPath path;
                    // The first point found is taken untested and becomes the reference for the
                    // rest. A partial path counts as unreachable, so islands cut off from that
                    // point drop out; if it lies on an island itself, only that island's points
                    // remain.
                    if (!points.empty() &&
                        (!NavMesh::CalculatePath(points.front(), hit.position, NavMesh::AllAreas, path) ||
                         path.status != NavMeshPathStatus::PathComplete))
                        continue;
                    // The point on the mesh is kept, not the grid position that led to it.
                    points.push_back(hit.position);
                }
            }
        }
        return points;
    }
    std::unique_ptr<Engine> engine;
    // Borrowed from the running engine, so it is valid only as long as the engine above.
    NavigationSystem* nav = nullptr;
};

void BM_Bake(benchmark::State& state, const std::string& level) {
    LevelEngine world(level);
    const NavSettings settings = NavSettings::Load();
    uint32_t mask = 0;
    // One bit per layer: a layer with index 3 adds 8 to the mask.
    for (const std::string& layer : settings.bakeLayers)
        mask |= 1u << LayerMask::NameToLayer(layer);
    // Collected once, outside the timed loop, so the bake time leaves out gathering the colliders.
    const NavBakeGeometry geometry = NavSceneGeometry::Collect(mask);
    NavBakeStats stats;
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(NavMeshBuilder::Build(geometry, settings, error, &stats));
    }
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["layers"] = stats.layers;
    state.counters["polygons"] = stats.polygons;
}

void BM_Load(benchmark::State& state, const std::string& level) {
    LevelEngine world(level);
    for (auto _ : state) {
        if (!world.nav->LoadMesh(level)) state.SkipWithError("the mesh did not load");
    }
    state.counters["polygons"] = world.nav->mesh() ? world.nav->mesh()->polygonCount() : 0;
}

// Query pairs: every point to the one a third of the list further on.
std::vector<std::pair<Vec3, Vec3>> Pairs(const std::vector<Vec3>& points) {
    std::vector<std::pair<Vec3, Vec3>> pairs;
    // The modulo wraps the end of the list: with 9 points the shift is 3, so point 0 goes to 3 and
    // point 8 to 2. Below 3 points the shift is 0 and each point is paired with itself.
    for (size_t i = 0; i < points.size(); ++i)
        pairs.emplace_back(points[i], points[(i + points.size() / 3) % points.size()]);
    return pairs;
}

// Half extents of the box in which bare Detour looks for the polygon under each path end. It is
// passed as a pointer to x, so x, y and z must lie next to each other in Vec3.
const Vec3 kReach(2.0f, 2.0f, 2.0f);

void BM_PathQuery_Ours(benchmark::State& state, const std::string& level) {
    LevelEngine world(level);
    const auto pairs = Pairs(world.Points());
    NavMeshPath path;
    // Room for the corners is made before timing starts, and the path is reused, so growing the
    // list up to 256 corners is not timed.
    path.corners.reserve(256);
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
}

void BM_PathQuery_BareDetour(benchmark::State& state, const std::string& level) {
    LevelEngine world(level);
    const auto pairs = Pairs(world.Points());
    dtNavMeshQuery query;
    // A query object of its own on the mesh our layer uses, with room for 2048 search nodes.
    query.init(&world.nav->mesh()->detour(), 2048);
    dtQueryFilter filter;
    // Both buffers must match the limit of 256 passed to the calls below; a corner takes three
    // floats.
    std::vector<dtPolyRef> polys(256);
    std::vector<float> corners(256 * 3);
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        // Besides the polygon, this gives the nearest point on it. The path search and the corner
        // search then start and end on the mesh, not at the raw query points.
        query.findNearestPoly(&from.x, &kReach.x, &filter, &startRef, start);
        query.findNearestPoly(&to.x, &kReach.x, &filter, &endRef, end);
        int count = 0, cornerCount = 0;
        // First the chain of polygons from start to end, then the corners of the shortest line
        // through that chain. The null arguments leave out the corner flags and polygon
        // references.
        query.findPath(startRef, endRef, start, end, &filter, polys.data(), &count, 256);
        query.findStraightPath(start, end, polys.data(), count, corners.data(), nullptr, nullptr,
                               &cornerCount, 256);
        benchmark::DoNotOptimize(cornerCount);
    }
}

// Sample points: the mesh points lifted 0.4 m and moved 0.3 m sideways, radius 1 m.
std::vector<Vec3> SamplePoints(const std::vector<Vec3>& points) {
    std::vector<Vec3> samples;
    // The offset is about 0.54 m long, inside the 1 m search radius, so each sample has a mesh
    // point within reach.
    for (const Vec3& p : points)
        samples.push_back(p + Vec3(0.3f, 0.4f, -0.2f));
    return samples;
}

void BM_NearestPoint_Ours(benchmark::State& state, const std::string& level) {
    LevelEngine world(level);
    const auto samples = SamplePoints(world.Points());
    size_t i = 0;
    for (auto _ : state) {
        NavMeshHit hit;
        benchmark::DoNotOptimize(
            NavMesh::SamplePosition(samples[i++ % samples.size()], hit, 1.0f, NavMesh::AllAreas));
    }
}

void BM_NearestPoint_BareDetour(benchmark::State& state, const std::string& level) {
    LevelEngine world(level);
    const auto samples = SamplePoints(world.Points());
    dtNavMeshQuery query;
    query.init(&world.nav->mesh()->detour(), 2048);
    dtQueryFilter filter;
    // Detour searches a box, here 1 m each way, whose corners are about 1.73 m from the centre. It
    // can therefore return a point outside the sphere, which the distance test below turns down.
    const float extents[3] = {1.0f, 1.0f, 1.0f};
    size_t i = 0;
    for (auto _ : state) {
        const Vec3& p = samples[i++ % samples.size()];
        dtPolyRef ref = 0;
        float nearest[3];
        query.findNearestPoly(&p.x, extents, &filter, &ref, nearest);
        // The same answer as ours: only within the 1 m sphere.
        const float dx = nearest[0] - p.x, dy = nearest[1] - p.y, dz = nearest[2] - p.z;
        // Squared lengths are compared, so the 1.0 is the radius squared. Another radius has to be
        // squared here and changed in the extents and in BM_NearestPoint_Ours as well.
        benchmark::DoNotOptimize(ref != 0 && dx * dx + dy * dy + dz * dz <= 1.0f);
    }
}

// N agents walk between the level's points (patrol), or all follow a target circling the first
// point (chase: a new destination every frame). One iteration is one navigation step of 1/60 s,
// with the destination updates a game would make in that frame.
void BM_Agents(benchmark::State& state, const std::string& level, bool chase) {
    LevelEngine world(level);
    const std::vector<Vec3> points = world.Points();
    const int count = static_cast<int>(state.range(0));
    std::vector<NavMeshAgent*> agents;
    std::vector<size_t> next;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Agent");
        // Fixed strides spread the agents the same way in each run. With 20 points, agent 3 starts
        // at point 1 (21 % 20) and first heads for point 4 (44 % 20). Agents can share a start
        // when there are few points.
        go->transform().SetPosition(points[(static_cast<size_t>(i) * 7) % points.size()]);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(chase ? 3.8f : 2.0f);
        agents.push_back(agent);
        next.push_back((static_cast<size_t>(i) * 13 + 5) % points.size());
    }
    for (size_t i = 0; i < 16; ++i) {
        GameObject* go = GameObject::Create("Post");
        // The shift puts each post about 1 m from its mesh point, not right on a spot where agents
        // start or arrive.
        go->transform().SetPosition(points[(i * 11 + 3) % points.size()] + Vec3(0.7f, 0, 0.7f));
        go->AddComponent<NavMeshObstacle>()->SetSize({0.2f, 1.0f, 0.2f});
    }
    // Shared by the warm-up and the timed loop, so the target goes on round its circle without a
    // jump: the first timed frame is number 240, at 4 s.
    int frame = 0;
    auto updateDestinations = [&] {
        const float t = static_cast<float>(frame++) * kDt;
        // The angle grows by one radian a second, so the target moves at 1.5 m/s, slower than the
        // chasers' 3.8, and takes about 377 frames for a full circle.
        const Vec3 target = points.front() + Vec3(1.5f * std::cos(t), 0, 1.5f * std::sin(t));
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i];
            if (chase) {
                a->SetDestination(target);
            } else if (!a->hasPath() || a->remainingDistance() <= a->stoppingDistance()) {
                // A patrolling agent gets a new destination only when it has no path or has
                // arrived. The index moves on afterwards, by 17 with wrap-around: with 20 points,
                // 5 is followed by 2.
                a->SetDestination(points[next[i]]);
                next[i] = (next[i] + 17) % points.size();
            }
        }
    };
    // Warm up: paths planned, speeds reached, every buffer at its size.
    for (int i = 0; i < 240; ++i) {
        updateDestinations();
        world.nav->OnNavigate(kDt);
    }
    // The counts before the loop are subtracted and those after it added. The unsigned total may
    // wrap below zero in between, but ends right: 5 and 7 before, 9 and 10 after, give 7 plans.
    uint64_t plans = 0;
    for (NavMeshAgent* a : agents)
        plans -= a->pathPlans();
    // Reset for each call, since the library may run this function several times while it looks
    // for an iteration count.
    g_allocations = 0;
    g_counting = true;
    for (auto _ : state) {
        updateDestinations();
        world.nav->OnNavigate(kDt);
    }
    // Closed before the counters are filled in, because adding entries to state.counters can
    // itself allocate.
    g_counting = false;
    for (NavMeshAgent* a : agents)
        plans += a->pathPlans();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load()) / frames;
    state.counters["plans_per_frame"] = static_cast<double>(plans) / frames;
}

// The level names are known only at run time, so the benchmarks are registered by this initialiser
// and not by the BENCHMARK macro. It runs before main, which then finds them all in place.
const bool g_registered = [] {
    for (const std::string& level : Levels()) {
        benchmark::RegisterBenchmark(("BM_Bake/" + level).c_str(), BM_Bake, level)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Load/" + level).c_str(), BM_Load, level)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PathQuery_Ours/" + level).c_str(), BM_PathQuery_Ours, level);
        benchmark::RegisterBenchmark(("BM_PathQuery_BareDetour/" + level).c_str(), BM_PathQuery_BareDetour,
                                     level);
        benchmark::RegisterBenchmark(("BM_NearestPoint_Ours/" + level).c_str(), BM_NearestPoint_Ours, level);
        benchmark::RegisterBenchmark(("BM_NearestPoint_BareDetour/" + level).c_str(),
                                     BM_NearestPoint_BareDetour, level);
        for (bool chase : {false, true}) {
            const std::string name =
                std::string(chase ? "BM_AgentsChasing/" : "BM_AgentsPatrolling/") + level;
            // Each Arg becomes one run, and BM_Agents reads it through state.range(0) as its
            // number of agents.
            benchmark::RegisterBenchmark(name.c_str(), BM_Agents, level, chase)
                ->Arg(1)
                ->Arg(4)
                ->Arg(16)
                ->Arg(64)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace

// The replacements must stand outside the anonymous namespace to take effect for the whole
// program, the engine's own allocations included.
void* operator new(size_t size) {
    return Counted(size);
}
void* operator new[](size_t size) {
    return Counted(size);
}
// Counted takes its memory from malloc, so each form of delete has to end in free. The sized forms
// ignore the size.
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
