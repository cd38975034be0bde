// RectTransform: the rectangle of a UI element, kept beside its object's Transform.
//
// The rectangle is placed inside the parent's rectangle: the anchors (0..1 of the parent's size)
// give a reference area, `sizeDelta` is the size beyond it, `anchoredPosition` moves the pivot
// away from its anchor point, and `pivot` (0..1 of the own size) is the point the element scales and
// rotates around. Units are canvas units: screen pixels divided by the canvas scale factor. The
// element's scale comes from its Transform's localScale (x, y) and its rotation from the
// Transform's z angle. A root canvas's rectangle covers the whole screen.
//
//   auto* rt = RectTransform::Of(*go);            // the element's rectangle (added when missing)
//   rt->anchorMin = {0, 0}; rt->anchorMax = {1, 0}; rt->sizeDelta = {0, 80};   // a bottom bar
//   Rect local = rt->rect();                      // relative to the pivot
//   auto corners = rt->GetWorldCorners();         // screen pixels: BL, TL, TR, BR
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class ILayoutElement;
class ILayoutController;

using Mat3 = glm::mat3;

class RectTransform final : public Component {
public:
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle of `go`; null when it has none.
    static RectTransform* Find(const GameObject& go) {
        if (Component* cached = go.cachedUiRect()) return static_cast<RectTransform*>(cached);
        return FindUncached(go);
    }
    // The rectangle of `go`, added when missing.
    static RectTransform* Of(GameObject& go);

    // The parent object's rectangle; null at the top of a UI hierarchy.
    RectTransform* parentRect() const;
    // The rectangle in local units, relative to the pivot (x, y is the bottom-left corner).
    Rect rect() const;
    // Local units relative to the pivot -> screen pixels.
    Mat3 localToWorld() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // The screen-pixel bounds of the corners.
    Rect worldRect() const;
    // A screen point in local units relative to the pivot; empty for a degenerate (zero-scale) element.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // The lower-left and upper-right corners relative to their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Makes the rectangle `size` wide (or tall) with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` away from it, `size` across.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Re-parents the object; with worldPositionStays the screen position, size and scale are kept.
    void SetParent(RectTransform* parent, bool worldPositionStays = true);

    // The root canvas this element draws in; null when it is not under one.
    Canvas* canvas() const;

    // The UI parts on this object, registered by those components when they wake.
    Canvas* canvasHere() const { return canvas_.Get(); }
    Graphic* graphic() const { return graphic_.Get(); }
    CanvasGroup* canvasGroup() const { return group_.Get(); }
    RectMask2D* mask() const { return mask_.Get(); }
    void Register(Canvas* canvas);
    void Register(Graphic* graphic);
    void Register(CanvasGroup* group);
    void Register(RectMask2D* mask);

    // The layout parts on this object: components that report sizes (ILayoutElement) or set them
    // (ILayoutController). Layout only sees registered parts; components register when they wake
    // and leave when destroyed (the toolkit's own do; a game component implementing the layout
    // interfaces must too).
    struct LayoutPart {
        Ref<Component> owner;
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;
        bool selfController = false;  // controls its own rectangle (runs before the others)
        bool group = false;           // controls the children
        bool layoutElement = false;   // the owner is a LayoutElement (it may ignore layout)
    };
    void RegisterLayoutPart(Component& owner, ILayoutElement* element, ILayoutController* controller);
    void UnregisterLayoutPart(const Component& owner);
    const std::vector<LayoutPart>& layoutParts() const { return layoutParts_; }
    // How many of those parts are controllers (live or not): none means no layout is run here.
    int layoutControllerCount() const { return layoutControllers_; }
    // How many are LayoutElements (live or not): none means nothing here can ignore layout.
    int layoutElementCount() const { return layoutElements_; }

    // The placement of the pivot in the parent's frame and this element's local matrix, given
    // the parent's rectangle (relative to the parent's pivot).
    Vec2 PivotPositionIn(const Rect& parentRect) const;
    Mat3 LocalMatrixIn(const Rect& parentRect) const;
    // The rectangle when the parent's rectangle is `parentRect`.
    Rect RectIn(const Rect& parentRect) const;
    // True on a root canvas, whose rectangle is the screen.
    bool IsCanvasRoot() const;
    // The root canvas's own rectangle and matrix (the whole screen in canvas units).
    Rect CanvasRootRect() const;
    Mat3 CanvasRootMatrix() const;

private:
    static RectTransform* FindUncached(const GameObject& go);
    Canvas* RootCanvasComponent() const;
    Rect ParentRectOrScreen() const;
    Mat3 ParentMatrixOrScreen() const;

    Ref<Canvas> canvas_;
    Ref<Graphic> graphic_;
    Ref<CanvasGroup> group_;
    Ref<RectMask2D> mask_;
    std::vector<LayoutPart> layoutParts_;
    int layoutControllers_ = 0;
    int layoutElements_ = 0;
};

// 2D affine helpers for UI matrices (column-major, points as (x, y, 1)).
inline Vec2 TransformPoint(const Mat3& m, Vec2 p) {
    const glm::vec3 r = m * glm::vec3(p.x, p.y, 1.0f);
    return {r.x, r.y};
}

}  // namespace engine
