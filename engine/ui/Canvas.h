// Canvas: a screen-space overlay that draws the UI elements under it, after the 3D scene.
//
// Each frame (late in the frame, after every other LateUpdate) a root canvas runs the automatic
// layout of its elements, builds one DrawList2D from its graphics in hierarchy order (later
// siblings on top) and submits it to the UIDrawQueue. Draws are batched: elements that do not
// overlap are reordered so that each texture and mode costs one draw command.
//
// Scaling: with ScaleWithScreenSize the canvas is designed at `referenceResolution` and scaled by
// 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight); with ConstantPixelSize by
// `scaleFactor`. Canvases draw in ascending `sortingOrder`; a canvas under another canvas is drawn
// as part of its root.
#pragma once

#include <utility>

#include <string>

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Graphic;
class RectTransform;
struct MeshContext;

class Canvas final : public Behaviour {
public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    int sortingOrder = 0;
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    Vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;  // 0 = match width, 1 = match height

    // Screen pixels per canvas unit, for the current screen size.
    float ScaleFactor() const;
    bool isRootCanvas() const;
    RectTransform& rectTransform();

    // Runs the automatic layout of every layout root under this canvas.
    void UpdateLayout();
    // Layout, then the draw list. LateUpdate does this each frame; tests and tools may call it.
    // Graphics whose inputs and place did not change are drawn from their last mesh, and last
    // frame's draw order is kept while it still holds; `fromScratch` builds everything anew.
    void Rebuild(bool fromScratch = false);
    // The list built by the last Rebuild.
    const DrawList2D& drawList() const { return drawList_; }
    // Graphics drawn by the last Rebuild.
    int drawnGraphicCount() const { return drawnGraphics_; }

    // Every raycast target of this canvas under `screenPoint`, topmost first, appended to `out`.
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out);

    // Enabled root canvases, in ascending sorting order (ties: the order they were enabled).
    static std::vector<Canvas*> ActiveRootCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // One section of a graphic's cached mesh, as drawn this frame.
    struct DrawItem {
        const Graphic* graphic;
        uint32_t section;
        const Texture* texture;
        bool alphaOnly;
        ClipRect clip;
        const Vertex2D* vertices;
        uint32_t vertexCount;
        const uint32_t* indices;
        uint32_t indexCount;
        Rect bounds;  // of the vertices
        Rect area;    // the bounds and the graphic's rectangle: what overlaps are judged by
        int depth;
        uint32_t order;
        bool redrawn;  // its mesh was built this frame
    };
    // Builds the graphic's mesh into its cache, moved to the screen and tinted.
    static void Redraw(Graphic& graphic, const MeshContext& context, const glm::mat3& matrix,
                       const Color& tint, float alpha, uint64_t key);
    // True when this frame draws exactly what the last one drew.
    bool SameAsLastFrame() const;
    // True when this frame draws the same sections in the same order as the last one, each inside
    // the area its depth was found for: the depths and draw order found then still hold.
    bool OrderStillHolds() const;
    void OrderBatches();
    // Draws the sorted items from position `from` on, the list holding those before it already.
    void EmitBatches(size_t from);
    void CollectLayoutRoots(RectTransform& rt, std::vector<RectTransform*>& roots);
    void AssignBatchDepths();

    DrawList2D drawList_;
    std::vector<DrawItem> items_, lastItems_;
    std::vector<Rect> orderedAreas_;  // per item, the areas the current order was found for
    // Per sorted position, where its vertices and indices began in the list last emitted.
    std::vector<std::pair<uint32_t, uint32_t>> emittedAt_;
    bool lastValid_ = false;
    std::vector<uint32_t> sorted_;
    std::vector<uint32_t> batchOf_, batchFirsts_;  // per item its batch; the first item of each
    std::vector<RectTransform*> layoutRoots_;
    std::vector<std::vector<uint32_t>> grid_;
    int drawnGraphics_ = 0;
    uint64_t enableSequence_ = 0;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Canvas::ScaleMode> {
    static const std::vector<std::pair<std::string, Canvas::ScaleMode>>& Get();
};

}  // namespace engine
