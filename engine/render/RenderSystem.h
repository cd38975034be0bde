// RenderSystem: frame step 9. Draws every enabled camera in ascending depth, then the frame's UI
// draw lists (engine/render/DrawList2D.h), clears the UI queue and presents. The backend is the GL
// ES renderer when the engine has a window and the null renderer when headless. The quality level
// in effect (engine/render/QualitySettings.h) sets the render scale, the lights per object and
// whether the scene's fog is drawn.
//
//   auto* render = Engine::Current().GetSystem<RenderSystem>();
//   render->RequestCapture();  engine.Step(dt);
//   std::shared_ptr<Texture> frame = render->TakeCapture();   // null headless
//   int draws = render->lastFrame().drawCalls;
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/render/RenderView.h"

namespace engine {

class Renderer;
class Texture;

struct RenderStats {
    int cameras = 0;
    int visibleRenderers = 0;  // summed over cameras
    int culledRenderers = 0;   // summed over cameras
    int batches = 0;           // 3D draw calls
    int uiDrawCalls = 0;
    int drawCalls = 0;  // batches + UI commands
    int lights = 0;     // lights passed to the shaders, summed over cameras
    // Wall time of the render step on the CPU (culling, sorting, submission), without presenting
    // and without waiting for the GPU, in milliseconds. A software GL driver adds its vertex work.
    double cpuMilliseconds = 0;
    // The part of it spent culling, picking lights, sorting and filling instance data.
    double viewBuildMilliseconds = 0;
};

class RenderSystem final : public System {
public:
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;
    const char* Name() const override { return "Render"; }
    void OnRender() override;

    Renderer& renderer() { return *renderer_; }
    const RenderStats& lastFrame() const { return stats_; }
    // The views of the last frame, one per camera drawn, in drawing order.
    std::span<const RenderView> lastViews() const { return {views_.data(), viewCount_}; }

    // Keeps the pixels of the next rendered frame (3D and UI, before presenting).
    void RequestCapture() { captureRequested_ = true; }
    // The captured frame, once; null before one exists or headless.
    std::shared_ptr<Texture> TakeCapture();

private:
    std::unique_ptr<Renderer> renderer_;
    RenderViewBuilder builder_;
    std::vector<RenderView> views_;  // grows to the most cameras seen; buffers are reused
    size_t viewCount_ = 0;
    std::vector<Camera*> cameras_;
    RenderStats stats_;
    bool captureRequested_ = false;
    std::shared_ptr<Texture> capture_;
    Subscription sceneChanged_;
};

}  // namespace engine
