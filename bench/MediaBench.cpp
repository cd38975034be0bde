// Video figures at the menu's 1280x720: decoding one frame and converting it to RGBA into a
// texture (goal: under 2 ms on one core; the decoder runs on one thread), the parts of that on
// their own, and a whole frame of the real renderer showing the video full-screen (decode, GL
// upload and draw; SDL_VIDEODRIVER=offscreen) next to the same frame without the video.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

std::shared_ptr<const std::string> MenuFogBytes() {
    static const std::shared_ptr<const std::string> bytes = [] {
        std::ifstream in(std::filesystem::path(GAME_GENERATED_CONTENT_DIR) / "Video" / "MenuFog.mp4",
                         std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return std::make_shared<const std::string>(s.str());
    }();
    return bytes;
}

std::unique_ptr<VideoDecoder> OpenOrSkip(benchmark::State& state) {
    std::string error;
    auto d = VideoDecoder::Open(MenuFogBytes(), error);
    if (!d) state.SkipWithError(("MenuFog.mp4: " + error).c_str());
    return d;
}

void NextFrame(VideoDecoder& d) {
    double pts = 0;
    if (!d.DecodeNext(pts)) {
        d.Rewind();
        d.DecodeNext(pts);
    }
    d.Promote();
}

void BM_DecodeAndConvert720p(benchmark::State& state) {
    auto d = OpenOrSkip(state);
    if (!d) return;
    Texture texture(1280, 720);
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        NextFrame(*d);
        d->ConvertCurrent(rgba);
        texture.SwapPixels(1280, 720, rgba);
        benchmark::DoNotOptimize(texture.version());
    }
}
BENCHMARK(BM_DecodeAndConvert720p)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly720p(benchmark::State& state) {
    auto d = OpenOrSkip(state);
    if (!d) return;
    for (auto _ : state)
        NextFrame(*d);
}
BENCHMARK(BM_DecodeOnly720p)->Unit(benchmark::kMillisecond);

void BM_ConvertOnly720p(benchmark::State& state) {
    auto d = OpenOrSkip(state);
    if (!d) return;
    NextFrame(*d);
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        d->ConvertCurrent(rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_ConvertOnly720p)->Unit(benchmark::kMillisecond);

// A windowed engine under SDL's offscreen driver with a full-screen image; with `video` the image
// shows MenuFog and every step (1/24 s) brings a new frame to decode and upload.
void RendererFrame(benchmark::State& state, bool video) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    Log::SetQuiet(true);
    EngineOptions options;
    options.headless = false;
    Engine engine(options);
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    if (!render || !render->renderer().HasPixels()) {
        state.SkipWithError("no GL ES 3.0 context (SDL_VIDEODRIVER=offscreen)");
        return;
    }
    GameObject* root = GameObject::Create("Canvas");
    RectTransform::Of(*root);
    root->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    GameObject* go = GameObject::Create("Video", &root->transform());
    RectTransform* rt = RectTransform::Of(*go);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* image = go->AddComponent<Image>();
    image->raycastTarget = false;
    if (video) {
        auto* player = go->AddComponent<VideoPlayer>();
        player->clip = AssetRef<VideoClip>::Load("Video/MenuFog");
        player->isLooping = true;
        player->targetImage = image;
        player->Play();
    } else {
        image->texture = std::make_shared<Texture>(1280, 720, Color::Black());
    }
    engine.StepFrames(3, 1.0f / 24.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 24.0f);
        render->renderer().Finish();
    }
}

void BM_RendererFrameWithVideo720p(benchmark::State& state) {
    RendererFrame(state, true);
}
BENCHMARK(BM_RendererFrameWithVideo720p)->Unit(benchmark::kMillisecond);

void BM_RendererFrameStillImage720p(benchmark::State& state) {
    RendererFrame(state, false);
}
BENCHMARK(BM_RendererFrameStillImage720p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
