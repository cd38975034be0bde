// NullRenderer: the headless backend. It draws nothing and keeps no GPU state; the render system
// still culls, lights and batches every view, so frame statistics match a real run.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    const char* Name() const override { return "null"; }
    bool HasPixels() const override { return false; }
    void BeginFrame(int, int) override {}
    void ClearScreen(const Color&) override {}
    void DrawView(const RenderView&) override {}
    void DrawUI(const std::vector<const DrawList2D*>&) override {}
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    void Present() override {}
    void Finish() override {}
};

}  // namespace engine
