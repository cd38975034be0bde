// Renderer: the GPU side of drawing a frame, behind one interface with a GL ES 3.0 backend and a
// null backend for headless runs. The render system picks one when the engine starts; game code
// never sees which. Calls come in frame order: BeginFrame, DrawView per camera (or ClearScreen when
// there is none), DrawUI, optionally ReadPixels, then Present.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DrawList2D;
class Texture;
struct RenderView;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* Name() const = 0;
    // True when frames reach real pixels (ReadPixels can return them).
    virtual bool HasPixels() const = 0;

    // Share of the drawable's width and height the next frames' 3D views are drawn at (0.25..1),
    // stretched to the whole drawable before the UI is drawn. Backends without pixels ignore it.
    virtual void SetRenderScale(float /*scale*/) {}
    // Starts a frame over the whole drawable, `width` x `height` pixels.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void ClearScreen(const Color& color) = 0;
    virtual void DrawView(const RenderView& view) = 0;
    // The UI lists in order, one draw call per command, over the 3D scene.
    virtual void DrawUI(const std::vector<const DrawList2D*>& lists) = 0;
    // The frame drawn so far as RGBA, first row at the top; null when there are no pixels.
    virtual std::shared_ptr<Texture> ReadPixels() = 0;
    // Shows the frame (swaps buffers).
    virtual void Present() = 0;
    // Waits until the GPU has finished every command so far (timing only).
    virtual void Finish() = 0;
};

}  // namespace engine
