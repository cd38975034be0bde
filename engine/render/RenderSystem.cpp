/*
 * Runs the frame: each camera's view is built and drawn in depth order, then the queued UI lists
 * go on top, an asked-for capture is read back, and the frame is presented. Scene and quality
 * settings are sampled at the start of the frame, so all its views agree. The constructor ties the
 * shared RenderSettings to scene changes, and MakeRenderSystem picks the GL or the null renderer.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowSystem.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
    // Active() outlives this object, so values left from an earlier engine run are reset before
    // the first scene change arrives.
    RenderSettings::Active() = RenderSettings{};
    sceneChanged_ = SceneManager::activeSceneChanged.Subscribe([](Scene&, Scene& next) {
        RenderSettings::Active() = RenderSettings::FromJson(next.settings(), next.name());
    });
    UIDrawQueue::Clear();
    Log::Info(std::string("[Render] renderer: ") + renderer_->Name());
}

RenderSystem::~RenderSystem() {
    UIDrawQueue::Clear();
}

std::shared_ptr<Texture> RenderSystem::TakeCapture() {
    // Moving out leaves capture_ null, so a picture is handed over once; a second call returns
    // null until another capture is made.
    return std::move(capture_);
}

void RenderSystem::OnRender() {
    const auto started = std::chrono::steady_clock::now();
    stats_ = RenderStats{};
    renderer_->SetRenderScale(QualitySettings::renderScale());
    renderer_->BeginFrame(Screen::width(), Screen::height());
    // The quality level may leave the scene's fog out and light objects by fewer lights.
    RenderSettings settings = RenderSettings::Active();
    // Only the local copy changes, so the scene's own fog setting is still there when a level that
    // allows fog is chosen.
    if (!QualitySettings::fogAllowed()) settings.fog.enabled = false;
    const int maxObjectLights = QualitySettings::maxObjectLights();

    cameras_ = Camera::allCameras();
    // Stable by depth without the scratch memory std::stable_sort takes: nothing allocated per frame.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        Camera* camera = cameras_[i];
        size_t j = i;
        // The strict comparison keeps equal depths in their original order: depths 1, 0, 1 become
        // 0, 1, 1 with the first camera still ahead of the third.
        for (; j > 0 && camera->depth < cameras_[j - 1]->depth; --j)
            cameras_[j] = cameras_[j - 1];
        cameras_[j] = camera;
    }
    // Only ever grows, so views keep their storage between frames; entries past the current camera
    // count may be stale, and viewCount_ marks where the valid ones end.
    if (views_.size() < cameras_.size()) views_.resize(cameras_.size());
    // Normally the first view clears the screen; with no camera nothing else would, and the UI
    // would be drawn over old pixels.
    if (cameras_.empty()) renderer_->ClearScreen(Color::Black());
    for (size_t i = 0; i < cameras_.size(); ++i) {
        RenderView& view = views_[i];
        const auto buildStarted = std::chrono::steady_clock::now();
        builder_.Build(*cameras_[i], settings, view, maxObjectLights);
        stats_.viewBuildMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStarted)
                .count();
        // Later cameras must not clear the colour, or they would wipe out the views beneath them.
        view.clearColorBuffer = i == 0;
        renderer_->DrawView(view);
        ++stats_.cameras;
        stats_.visibleRenderers += static_cast<int>(view.instances.size());
        stats_.culledRenderers += view.culledRenderers;
        stats_.batches += static_cast<int>(view.batches.size());
        stats_.lights += static_cast<int>(view.lights.size());
    }
    viewCount_ = cameras_.size();

    const std::vector<const DrawList2D*>& lists = UIDrawQueue::Lists();
    for (const DrawList2D* list : lists)
        stats_.uiDrawCalls += static_cast<int>(list->commands().size());
    renderer_->DrawUI(lists);
    // Must follow DrawUI, which reads the queued lists; leaving them in place would draw them
    // again next frame.
    UIDrawQueue::Clear();
    stats_.drawCalls = stats_.batches + stats_.uiDrawCalls;

    // Read after the UI is drawn, so the capture includes it, and before Present, after which the
    // back buffer's contents can't be relied on.
    if (captureRequested_) {
        captureRequested_ = false;
        capture_ = renderer_->ReadPixels();
    }
    // Taken before Present, so time spent waiting there is not counted as CPU work.
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    renderer_->Present();
}

namespace {
// Headless runs get the null renderer quietly; with a window expected, failing to get GL logs an
// error and falls back to it, so the engine still runs.
std::unique_ptr<System> MakeRenderSystem(const EngineOptions& options) {
    if (!options.headless) {
        Engine* engine = Engine::TryCurrent();
        WindowSystem* windows = engine ? engine->GetSystem<WindowSystem>() : nullptr;
        if (windows && windows->window()) {
            if (std::unique_ptr<Renderer> gl = GLRenderer::TryCreate(*windows->window()))
                return std::make_unique<RenderSystem>(std::move(gl));
        }
        Log::Error("[Render] no GL ES 3.0 window; drawing nothing");
    }
    return std::make_unique<RenderSystem>(std::make_unique<NullRenderer>());
}
}  // namespace

// Late in the render step, so every other system's render hook has queued its UI lists first.
ENGINE_SYSTEM(RenderSystem, 1000, MakeRenderSystem);

}  // namespace engine
