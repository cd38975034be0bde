// UI figures: one canvas of 500 labelled buttons (1,000 graphics) laid out and turned into a draw
// list per frame, as a grid, inside layout groups, and with every label changing each frame (also
// inside layout groups: goal under 0.5 ms). The
// counters give the draw commands per frame (the goal: one per texture and mode) and vertices.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

constexpr int kWidgets = 500;

RectTransform* Rect(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    RectTransform* rt = RectTransform::Of(*go);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Text* LabelledButton(Transform& parent, int i, Vec2 pos) {
    RectTransform* rt = Rect("Button " + std::to_string(i), parent, pos, {60, 22});
    rt->gameObject().AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.35f, 1);
    rt->gameObject().AddComponent<Button>();
    RectTransform* label = Rect("Label", rt->transform(), {0, 0}, {0, 0});
    label->anchorMin = {0, 0};
    label->anchorMax = {1, 1};
    auto* t = label->gameObject().AddComponent<Text>();
    t->text = "Düğme " + std::to_string(i);
    t->fontSize = 11;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

struct Scene {
    explicit Scene(bool grouped) {
        EngineOptions options;
        options.windowWidth = 1280;
        options.windowHeight = 720;
        engine = std::make_unique<Engine>(options);
        GameObject* go = GameObject::Create("Canvas");
        RectTransform::Of(*go);
        canvas = go->AddComponent<Canvas>();
        canvas->referenceResolution = {1280, 720};
        if (!grouped) {
            for (int i = 0; i < kWidgets; ++i)
                labels.push_back(
                    LabelledButton(go->transform(), i, {-610 + (i % 20) * 64.0f, -340 + (i / 20) * 27.0f}));
        } else {
            // Ten columns of fifty buttons, each column a vertical layout group.
            for (int c = 0; c < 10; ++c) {
                RectTransform* column = Rect("Column", go->transform(), {-576 + c * 128.0f, 0}, {120, 700});
                auto* vlg = column->gameObject().AddComponent<VerticalLayoutGroup>();
                vlg->spacing = 2;
                vlg->childForceExpandHeight = false;
                vlg->childControlHeight = false;  // buttons keep their designed height
                for (int r = 0; r < kWidgets / 10; ++r)
                    labels.push_back(LabelledButton(column->transform(), c * 100 + r, {0, 0}));
            }
        }
        engine->Step(1.0f / 60.0f);  // wakes everything and rasterises the glyphs once
    }
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
    std::vector<Text*> labels;
};

void Report(benchmark::State& state, const Canvas& canvas) {
    state.counters["commands"] = static_cast<double>(canvas.drawList().commands().size());
    state.counters["vertices"] = static_cast<double>(canvas.drawList().vertices().size());
    state.counters["graphics"] = canvas.drawnGraphicCount();
}

void BM_CanvasRebuild_500ButtonsGrid(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene(false);
    for (auto _ : state) {
        scene.canvas->Rebuild();
        benchmark::DoNotOptimize(scene.canvas->drawList().vertices().data());
    }
    Report(state, *scene.canvas);
}
BENCHMARK(BM_CanvasRebuild_500ButtonsGrid)->Unit(benchmark::kMicrosecond);

void BM_CanvasRebuild_500ButtonsInLayoutGroups(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene(true);
    for (auto _ : state) {
        scene.canvas->Rebuild();
        benchmark::DoNotOptimize(scene.canvas->drawList().vertices().data());
    }
    Report(state, *scene.canvas);
}
BENCHMARK(BM_CanvasRebuild_500ButtonsInLayoutGroups)->Unit(benchmark::kMicrosecond);

// Every label gets a new text each frame before the rebuild, as a HUD of live figures does.
void RebuildWithLabelsChanging(benchmark::State& state, bool layoutGroups) {
    Log::SetQuiet(true);
    Scene scene(layoutGroups);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->text = std::to_string((frame + static_cast<int>(i)) % 1000) + " m";
        scene.canvas->Rebuild();
        benchmark::DoNotOptimize(scene.canvas->drawList().vertices().data());
    }
    Report(state, *scene.canvas);
}

void BM_CanvasRebuild_500LabelsChangingEveryFrame(benchmark::State& state) {
    RebuildWithLabelsChanging(state, false);
}
BENCHMARK(BM_CanvasRebuild_500LabelsChangingEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_CanvasRebuild_500ButtonsInLayoutGroupsLabelsChanging(benchmark::State& state) {
    RebuildWithLabelsChanging(state, true);
}
BENCHMARK(BM_CanvasRebuild_500ButtonsInLayoutGroupsLabelsChanging)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_500Buttons(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene(false);
    for (auto _ : state)
        scene.engine->Step(1.0f / 60.0f);
    Report(state, *scene.canvas);
}
BENCHMARK(BM_EngineFrame_500Buttons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
