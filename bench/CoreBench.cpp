// Engine core figures: update dispatch per behaviour, the cost of an empty frame, loading a scene
// of 10,000 objects with two behaviours each from its JSON text, and formatting a game text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Format.h"
#include "engine/core/SceneLoader.h"

using namespace engine;

namespace {

int64_t g_counter = 0;

class Spinner : public Behaviour {
public:
    int step = 1;
    void Update() override { g_counter += step; }
};

class Counter : public Behaviour {
public:
    int step = 2;
    void Update() override { g_counter += step; }
};

}  // namespace

ENGINE_COMPONENT(Spinner) {
    type.Field("step", &Spinner::step);
}
ENGINE_COMPONENT(Counter) {
    type.Field("step", &Counter::step);
}

namespace {

constexpr int kObjects = 10000;

std::string BigSceneText() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(
            {{"id", i + 1},
             {"name", "obj" + std::to_string(i)},
             {"position", {i % 100, 0, i / 100}},
             {"components", {{{"type", "Spinner"}, {"step", 1}}, {{"type", "Counter"}, {"step", 2}}}}});
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

void BM_UpdateDispatchPerBehaviour(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    const nlohmann::json scene = nlohmann::json::parse(BigSceneText());
    SceneManager::LoadSceneFromJson(scene, "Big");
    engine.Step(0.001f);  // runs every Start
    for (auto _ : state) {
        engine.world().RunUpdate();
        benchmark::DoNotOptimize(g_counter);
    }
    const double behaviours = static_cast<double>(engine.world().UpdateListSize());
    state.counters["behaviours"] = behaviours;
    // Seconds per dispatched Update, shown in ns by the benchmark's unit conversion below.
    state.counters["per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * behaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatchPerBehaviour)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    SceneManager::LoadSceneFromJson(nlohmann::json{{"objects", nlohmann::json::array()}}, "Empty");
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOfTenThousandObjects(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    const std::string text = BigSceneText();
    for (auto _ : state) {
        std::string error;
        std::optional<nlohmann::json> json = SceneLoader::ParseText(text, "Big", error);
        SceneManager::LoadSceneFromJson(*json, "Big");
        state.PauseTiming();
        SceneManager::LoadSceneFromJson(nlohmann::json{{"objects", nlohmann::json::array()}}, "Empty");
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSceneOfTenThousandObjects)->Unit(benchmark::kMillisecond)->Iterations(5);

// The JSON parse alone, to tell reading from building.
void BM_ParseSceneOfTenThousandObjects(benchmark::State& state) {
    const std::string text = BigSceneText();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(SceneLoader::ParseText(text, "Big", error));
    }
}
BENCHMARK(BM_ParseSceneOfTenThousandObjects)->Unit(benchmark::kMillisecond)->Iterations(5);

// A HUD text with a float and a double, as a countdown or the FPS line formats it each refresh.
void BM_FormatTextWithFloats(benchmark::State& state) {
    float seconds = 3.6499999f;
    double ms = 16.666666666666668;
    std::string out;
    for (auto _ : state) {
        out.clear();
        const FormatArg args[] = {seconds, ms};
        AppendFormat(out, "{0:0.0} s {1:0.00} ms {0}", args);
        benchmark::DoNotOptimize(out.data());
        seconds += 0.001f;
        ms += 0.001;
    }
}
BENCHMARK(BM_FormatTextWithFloats)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
