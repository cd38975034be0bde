// Animation figures: the frame's animation step for 500 animators, each playing a looping
// transform clip on 4 bones (position and rotation keys), alone and while every animator
// cross-fades between two such states; and the heap allocations that step makes per frame.
// This file replaces the global operator new to count allocations; GCC then sees the library's
// deletes inlined next to our malloc-based new and wrongly calls them mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Core.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

constexpr int kAnimators = 500;
constexpr int kBones = 4;

// Two looping states; each clip moves and turns every bone over a few keys.
std::string ControllerJson() {
    auto clip = [](float sign) {
        nlohmann::json curves = nlohmann::json::array();
        for (int b = 0; b < kBones; ++b) {
            const std::string path = "Bone" + std::to_string(b);
            curves.push_back({{"path", path},
                              {"property", "rotation"},
                              {"ease", true},
                              {"keys",
                               {{{"time", 0}, {"value", {0, 0, 0}}},
                                {{"time", 0.5}, {"value", {sign * 20, 10, 0}}},
                                {{"time", 1.0}, {"value", {0, sign * 30, 5}}},
                                {{"time", 1.5}, {"value", {0, 0, 0}}}}}});
            curves.push_back({{"path", path},
                              {"property", "position"},
                              {"keys",
                               {{{"time", 0}, {"value", {0, b, 0}}},
                                {{"time", 0.75}, {"value", {0.1 * sign, b + 0.05, 0}}},
                                {{"time", 1.5}, {"value", {0, b, 0}}}}}});
        }
        return nlohmann::json{{"relative", false}, {"curves", curves}};
    };
    const nlohmann::json controller = {{"clips", {{"Walk", clip(1.0f)}, {"Limp", clip(-1.0f)}}},
                                       {"layers",
                                        {{{"name", "Base Layer"},
                                          {"states",
                                           {{{"name", "Walk"}, {"clip", "Walk"}, {"loop", true}},
                                            {{"name", "Limp"}, {"clip", "Limp"}, {"loop", true}}}}}}}};
    return controller.dump();
}

struct Crowd {
    Engine engine;
    AnimatorSystem* system = nullptr;
    std::vector<Animator*> animators;

    Crowd() {
        Log::SetQuiet(true);
        SceneManager::LoadSceneFromJson(nlohmann::json{{"objects", nlohmann::json::array()}}, "Crowd");
        std::string error;
        auto parsed = AnimatorController::Parse(nlohmann::json::parse(ControllerJson()), "bench", error);
        AssetRef<AnimatorController> controller(std::make_shared<AnimatorController>(std::move(*parsed)));
        for (int i = 0; i < kAnimators; ++i) {
            GameObject* root = GameObject::Create("Walker" + std::to_string(i));
            root->transform().SetPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
            for (int b = 0; b < kBones; ++b)
                GameObject::Create("Bone" + std::to_string(b), &root->transform());
            auto* anim = root->AddComponent<Animator>();
            anim->SetController(controller);
            anim->Play("Walk", 0, static_cast<float>(i) / kAnimators);  // out of step with each other
            animators.push_back(anim);
        }
        system = engine.GetSystem<AnimatorSystem>();
        engine.StepFrames(3, 1.0f / 60.0f);
    }
};

void Report(benchmark::State& state, int64_t allocationsBefore) {
    state.counters["animators"] = kAnimators;
    state.counters["bones"] = kAnimators * kBones;
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - allocationsBefore) /
                                         static_cast<double>(state.iterations());
}

void BM_AnimateStep(benchmark::State& state) {
    Crowd crowd;
    const int64_t before = g_allocations.load();
    for (auto _ : state)
        crowd.system->OnAnimate(1.0f / 60.0f);
    Report(state, before);
}
BENCHMARK(BM_AnimateStep)->Unit(benchmark::kMicrosecond);

void BM_AnimateStepCrossFading(benchmark::State& state) {
    Crowd crowd;
    int frame = 0;
    const int64_t before = g_allocations.load();
    for (auto _ : state) {
        // Every animator is always in a 0.3 s fade (0.2 of 1.5 s), restarted every 18 frames.
        if (frame++ % 18 == 0) {
            const bool toLimp = (frame / 18) % 2 == 0;
            for (Animator* a : crowd.animators)
                a->CrossFade(toLimp ? "Limp" : "Walk", 0.2f);
        }
        crowd.system->OnAnimate(1.0f / 60.0f);
    }
    Report(state, before);
}
BENCHMARK(BM_AnimateStepCrossFading)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
