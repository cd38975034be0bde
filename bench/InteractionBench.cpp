// The interaction hub's per-frame aim over the house (the composed GameScene): one ray from the
// camera plus the choice of row, with the camera aimed at a door, a drawer, the hammer, a prop
// that only shows its info, a bare wall and into empty space. Goal: under 5 us a frame.
// Run from a release build: build/release/bench/InteractionBench.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "player/Interaction/RaycastInteractor.h"

using namespace engine;

namespace {

struct House {
    House() {
        Log::SetQuiet(true);
        Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        engine = std::make_unique<Engine>();
        if (!SceneManager::LoadSceneNow("GameScene")) Log::Error("[InteractionBench] GameScene did not load");
        engine->StepFrames(3, 1.0f / 60.0f);
        hub = RaycastInteractor::Instance.Get();
        GameObject* eye = GameObject::Create("BenchEye");
        camera = eye->AddComponent<Camera>();
        camera->SetEnabled(false);  // aimed by hand; the player's camera still draws
        if (hub) hub->fpsCamera = camera;
    }
    void Aim(const Vec3& from, const Vec3& at) {
        Transform& t = camera->transform();
        t.SetPosition(from);
        const Vec3 d = at - from;
        const float yaw = std::atan2(d.x, d.z) * math::kRad2Deg;
        const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * math::kRad2Deg;
        t.SetRotation(math::Euler(pitch, yaw, 0));
    }
    std::unique_ptr<Engine> engine;
    RaycastInteractor* hub = nullptr;
    Camera* camera = nullptr;
};

House& TheHouse() {
    static House house;
    return house;
}

void BM_AimStep(benchmark::State& state, Vec3 from, Vec3 at) {
    House& house = TheHouse();
    if (!house.hub) {
        state.SkipWithError("no interaction hub in GameScene");
        return;
    }
    house.Aim(from, at);
    for (auto _ : state) {
        house.hub->AimStep();
        benchmark::DoNotOptimize(house.hub->InteractAvailable);
    }
    // What the aim found, to see each case hits what it names.
    state.counters["offered"] = house.hub->ActionShown() ? 1 : 0;
    state.counters["line"] = house.hub->targetVisible() ? 1 : 0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_AimStep, CellarDoor, Vec3(0, 1.6f, 16.9f), Vec3(0, 1.2f, 18.1f));
BENCHMARK_CAPTURE(BM_AimStep, KitchenDrawer, Vec3(-5.7f, 1.6f, 16.5f), Vec3(-5.7f, 0.7f, 17.22f));
BENCHMARK_CAPTURE(BM_AimStep, Hammer, Vec3(-5.7f, 1.6f, 4.3f), Vec3(-5.7f, 0.52f, 3.2f));
BENCHMARK_CAPTURE(BM_AimStep, HallPainting, Vec3(0, 1.6f, 12.6f), Vec3(1.97f, 1.65f, 12.6f));
BENCHMARK_CAPTURE(BM_AimStep, BareWall, Vec3(0, 1.6f, 12.6f), Vec3(-2.0f, 1.6f, 12.0f));
BENCHMARK_CAPTURE(BM_AimStep, NothingInReach, Vec3(0, 1.6f, 1.5f), Vec3(0, 1.6f, 17.0f));

BENCHMARK_MAIN();
