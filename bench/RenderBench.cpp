// Renderer cost with 1,000 mesh renderers in view at 1280x720.
//
//   view_build_ms   our CPU work per frame: culling, light picking, sorting, instance data
//   render_cpu_ms   the whole render step on the CPU, adding instance upload and draw submission,
//                   without presenting and without waiting for the GPU
//   frame time      (the benchmark's own time) a whole frame with glFinish: CPU and GPU together
//   draw_calls      draw calls of the frame
//
// The GL cases use the real GL ES renderer under SDL's offscreen video driver. With Mesa's
// llvmpipe the "GPU" is the CPU: its vertex shading runs inside the draw calls, so render_cpu_ms
// grows with the vertices drawn (a phone's GPU does that work), and rasterising shows in the frame
// time. The headless cases run the same culling and batching with the null backend. Run from a
// release build: build/release/bench/RenderBench.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

enum class Materials { Shared, OnePerRenderer };
enum class Meshes { Boxes, BoxesAndSpheres };

// 10 x 10 x 10 renderers in front of the camera, five shared materials, a flashlight and eight
// lamps; 20 more behind the camera are culled.
void BuildScene(Materials materials, Meshes meshes) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -5});
    cam->AddComponent<Camera>()->farClipPlane = 100;
    auto* flashlight = GameObject::Create("Flashlight", &cam->transform())->AddComponent<Light>();
    flashlight->lightType = LightType::Spot;
    flashlight->range = 40;
    flashlight->spotAngle = 60;
    for (int i = 0; i < 8; ++i) {
        auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
        lamp->range = 8;
        lamp->color = Color(1, 0.8f, 0.6f);
        lamp->transform().SetPosition({static_cast<float>(i % 4) * 6 - 9, i < 4 ? -3.0f : 3.0f, 18});
    }
    std::shared_ptr<Material> shared[5];
    for (int i = 0; i < 5; ++i) {
        shared[i] = std::make_shared<Material>();
        shared[i]->color = Color(0.2f * static_cast<float>(i + 1), 0.5f, 0.7f, 1);
    }
    for (int i = 0; i < 1000; ++i) {
        auto* r = GameObject::Create("Crate")->AddComponent<MeshRenderer>();
        r->mesh = meshes == Meshes::BoxesAndSpheres && i % 2 ? "Sphere" : "Box";
        r->SetSharedMaterial(AssetRef<Material>(shared[i % 5]));
        if (materials == Materials::OnePerRenderer) r->material()->color = Color(0.5f, 0.5f, 0.5f, 1);
        const int x = i % 10, y = (i / 10) % 10, z = i / 100;
        r->transform().SetPosition(
            {static_cast<float>(x) * 2 - 9, static_cast<float>(y) - 4.5f, 10 + static_cast<float>(z) * 2});
        r->transform().SetLocalScale(Vec3(0.8f));
    }
    for (int i = 0; i < 20; ++i) {
        auto* r = GameObject::Create("Behind")->AddComponent<MeshRenderer>();
        r->mesh = "Box";
        r->transform().SetPosition({static_cast<float>(i), 0, -20});
    }
}

void RunFrames(benchmark::State& state, bool headless, Materials materials, Meshes meshes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    Log::SetQuiet(true);
    EngineOptions options;
    options.headless = headless;
    Engine engine(options);
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    if (!headless && !render->renderer().HasPixels()) {
        state.SkipWithError("no GL ES 3.0 context");
        return;
    }
    BuildScene(materials, meshes);
    for (int i = 0; i < 10; ++i) {  // uploads and warm caches
        engine.Step(1.0f / 60.0f);
        render->renderer().Finish();
    }
    double cpuMs = 0, buildMs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        render->renderer().Finish();
        cpuMs += render->lastFrame().cpuMilliseconds;
        buildMs += render->lastFrame().viewBuildMilliseconds;
        ++frames;
    }
    const RenderStats& s = render->lastFrame();
    const double n = static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["render_cpu_ms"] = cpuMs / n;
    state.counters["view_build_ms"] = buildMs / n;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["culled"] = s.culledRenderers;
}

void BM_Gles_1000Boxes_SharedMaterials(benchmark::State& state) {
    RunFrames(state, false, Materials::Shared, Meshes::Boxes);
}
void BM_Gles_1000Boxes_OwnMaterialEach(benchmark::State& state) {
    RunFrames(state, false, Materials::OnePerRenderer, Meshes::Boxes);
}
void BM_Gles_500Boxes500Spheres_SharedMaterials(benchmark::State& state) {
    RunFrames(state, false, Materials::Shared, Meshes::BoxesAndSpheres);
}
void BM_Headless_1000Boxes_SharedMaterials(benchmark::State& state) {
    RunFrames(state, true, Materials::Shared, Meshes::Boxes);
}
void BM_Headless_1000Boxes_OwnMaterialEach(benchmark::State& state) {
    RunFrames(state, true, Materials::OnePerRenderer, Meshes::Boxes);
}

}  // namespace

BENCHMARK(BM_Gles_1000Boxes_SharedMaterials)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gles_1000Boxes_OwnMaterialEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gles_500Boxes500Spheres_SharedMaterials)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Headless_1000Boxes_SharedMaterials)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Headless_1000Boxes_OwnMaterialEach)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
