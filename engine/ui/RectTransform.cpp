/*
 * Turns anchors, pivot, position and size into rectangles and screen matrices by walking up the
 * parents. A top element with a Canvas takes its frame from the screen, and an element below is
 * worked out from its parent's rectangle and matrix on each call, so a changed field takes effect
 * at once with nothing to mark dirty. The setters solve the same equations backwards and write the
 * result into the public fields. The object's UI components also register here, which gives layout
 * one list of parts to read.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

ENGINE_COMPONENT(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin);
    type.Field("anchorMax", &RectTransform::anchorMax);
    type.Field("pivot", &RectTransform::pivot);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {

// Translation, then rotation about z (degrees), then scale.
Mat3 Compose(Vec2 translation, float degrees, Vec2 scale) {
    // Most elements are not turned: no trigonometry for them.
    const float c = degrees == 0.0f ? 1.0f : std::cos(degrees * math::kDeg2Rad);
    const float s = degrees == 0.0f ? 0.0f : std::sin(degrees * math::kDeg2Rad);
    Mat3 m(1.0f);
    // The columns are the turned and scaled x and y axes, so a point is scaled first, then
    // rotated, then moved.
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    m[2] = glm::vec3(translation.x, translation.y, 1.0f);
    return m;
}

float ZAngle(const Transform& t) {
    const Quat& q = t.localRotation();
    // A quaternion with no vector part is no rotation, which spares most elements the Euler
    // conversion.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
    return math::EulerAngles(q).z;
}

}  // namespace

// A hit is cached on the object for the next Find; a miss is not, so a rectangle added later is
// still found.
RectTransform* RectTransform::FindUncached(const GameObject& go) {
    static const TypeInfo* const type = &TypeOf<RectTransform>();
    for (const auto& c : go.components()) {
        if (&c->Type() == type) {
            go.CacheUiRect(c.get());
            return static_cast<RectTransform*>(c.get());
        }
    }
    return nullptr;
}

RectTransform* RectTransform::Of(GameObject& go) {
    if (RectTransform* rt = Find(go)) return rt;
    return go.AddComponent<RectTransform>();
}

// Each Register overload fills a single slot: the last caller wins, and null empties it.
void RectTransform::Register(Canvas* canvas) {
    canvas_ = canvas;
}
void RectTransform::Register(Graphic* graphic) {
    graphic_ = graphic;
}
void RectTransform::Register(CanvasGroup* group) {
    group_ = group;
}
void RectTransform::Register(RectMask2D* mask) {
    mask_ = mask;
}

void RectTransform::RegisterLayoutPart(Component& owner, ILayoutElement* element,
                                       ILayoutController* controller) {
    // Dropping the owner's earlier part keeps one part per component, so registering again
    // replaces it and moves it to the end of the order.
    UnregisterLayoutPart(owner);
    LayoutPart part;
    part.owner = &owner;
    part.element = element;
    part.controller = controller;
    // The casts are done once here so that layout passes only read flags. A null controller casts
    // to null, leaving both controller flags false.
    part.selfController = dynamic_cast<ILayoutSelfController*>(controller) != nullptr;
    part.group = dynamic_cast<ILayoutGroup*>(controller) != nullptr;
    part.layoutElement = dynamic_cast<LayoutElement*>(&owner) != nullptr;
    layoutParts_.push_back(part);
    if (controller) ++layoutControllers_;
    if (part.layoutElement) ++layoutElements_;
}

void RectTransform::UnregisterLayoutPart(const Component& owner) {
    // Parts whose owner has gone are swept out too, so the number removed is unknown and both
    // counts are taken again from the list.
    std::erase_if(layoutParts_, [&](const LayoutPart& p) { return !p.owner || p.owner.Get() == &owner; });
    layoutControllers_ = static_cast<int>(std::count_if(layoutParts_.begin(), layoutParts_.end(),
                                                        [](const LayoutPart& p) { return p.controller; }));
    layoutElements_ = static_cast<int>(std::count_if(layoutParts_.begin(), layoutParts_.end(),
                                                     [](const LayoutPart& p) { return p.layoutElement; }));
}

// Looks only at the direct parent: an object without a RectTransform in between makes this element
// a top one.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? Find(p->gameObject()) : nullptr;
}

Canvas* RectTransform::RootCanvasComponent() const {
    // A canvas nested under another UI element is not a root and is laid out like any other
    // element.
    if (parentRect()) return nullptr;
    if (Canvas* c = canvas_.Get()) return c;
    // A canvas that has not woken yet (it wakes after the elements of its scene) still counts.
    return gameObject().GetComponent<Canvas>();
}

bool RectTransform::IsCanvasRoot() const {
    return RootCanvasComponent() != nullptr;
}

// With a 1920x1080 screen and scale factor 2 this is {-480, -270, 960, 540}, centred on the
// origin. CanvasRootMatrix must stay its counterpart: it doubles (-480, -270) and adds (960, 540),
// giving screen pixel (0, 0).
Rect RectTransform::CanvasRootRect() const {
    const Canvas* c = RootCanvasComponent();
    const float sf = c ? c->ScaleFactor() : 1.0f;
    const float w = static_cast<float>(Screen::width()) / sf;
    const float h = static_cast<float>(Screen::height()) / sf;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

Mat3 RectTransform::CanvasRootMatrix() const {
    const Canvas* c = RootCanvasComponent();
    const float sf = c ? c->ScaleFactor() : 1.0f;
    return Compose({Screen::width() * 0.5f, Screen::height() * 0.5f}, 0.0f, {sf, sf});
}

Rect RectTransform::ParentRectOrScreen() const {
    if (const RectTransform* p = parentRect()) return p->rect();
    // Outside any canvas the parent frame is the screen, with its origin at the bottom-left.
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Mat3 RectTransform::ParentMatrixOrScreen() const {
    if (const RectTransform* p = parentRect()) return p->localToWorld();
    return Mat3(1.0f);
}

// anchoredPosition plays no part, since the result is relative to the pivot. In a 960x540 parent,
// anchors (0, 0) to (1, 0) with sizeDelta (0, 80) and a centred pivot give size (960, 80) and the
// rectangle {-480, -40, 960, 80}.
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 aMin = parent.min() + anchorMin * parent.size();
    const Vec2 aMax = parent.min() + anchorMax * parent.size();
    const Vec2 size = (aMax - aMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PivotPositionIn(const Rect& parent) const {
    const Vec2 aMin = parent.min() + anchorMin * parent.size();
    const Vec2 aMax = parent.min() + anchorMax * parent.size();
    // The pivot is also the fraction of the anchored area at which anchoredPosition starts
    // counting.
    return aMin + (aMax - aMin) * pivot + anchoredPosition;
}

Mat3 RectTransform::LocalMatrixIn(const Rect& parent) const {
    const Vec3& s = transform().localScale();
    return Compose(PivotPositionIn(parent), ZAngle(transform()), {s.x, s.y});
}

Rect RectTransform::rect() const {
    if (IsCanvasRoot()) return CanvasRootRect();
    return RectIn(ParentRectOrScreen());
}

// The parent's matrix goes on the left: a point is first placed in the parent's frame, then
// carried on to the screen. A root canvas ignores its own anchors, scale and rotation.
Mat3 RectTransform::localToWorld() const {
    if (IsCanvasRoot()) return CanvasRootMatrix();
    return ParentMatrixOrScreen() * LocalMatrixIn(ParentRectOrScreen());
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Mat3 m = localToWorld();
    return {TransformPoint(m, {r.xMin(), r.yMin()}), TransformPoint(m, {r.xMin(), r.yMax()}),
            TransformPoint(m, {r.xMax(), r.yMax()}), TransformPoint(m, {r.xMax(), r.yMin()})};
}

// For a turned element this is larger than the element itself, so exact hits go through
// ContainsScreenPoint.
Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const Mat3 m = localToWorld();
    const float det = glm::determinant(m);
    // The finite test is needed as well, because NaN would pass the comparison with the threshold.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return std::nullopt;
    return TransformPoint(glm::inverse(m), screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPoint);
    return local && rect().Contains(*local);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With sizeDelta 100, pivot 0.5 and
// position 0, changing the offset from -50 to -70 gives size 120 and position -10, so offsetMax
// stays 50.
void RectTransform::SetOffsetMin(Vec2 value) {
    const Vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentRectOrScreen();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // The anchors already supply part of the size: for 200 in a 960 wide parent with anchors 0 to
    // 1, sizeDelta becomes -760. It is not updated when the parent changes size later.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // The position is that of the pivot, hence the pivot's share of the size. Right edge, inset
    // 10, size 100 and pivot 0.5 give -60, which puts the right side at -10. The other axis is
    // untouched.
    anchoredPosition[axis] = end ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    if (parent == this) return;
    Transform* target = parent ? &parent->transform() : nullptr;
    if (!worldPositionStays) {
        transform().SetParent(target, false);
        return;
    }
    // All of this must be measured before the transform moves, because rect() and localToWorld()
    // depend on the current parent.
    const Mat3 before = localToWorld();
    const Rect rectBefore = rect();
    const Vec2 worldPivot = TransformPoint(before, {0.0f, 0.0f});
    // The length of a matrix column is the scale along that axis, whatever the rotation.
    const Vec2 worldScale{glm::length(glm::vec2(before[0])), glm::length(glm::vec2(before[1]))};
    transform().SetParent(target, false);

    const Mat3 parentMatrix = ParentMatrixOrScreen();
    const Rect parentRect = ParentRectOrScreen();
    const Vec2 parentScale{glm::length(glm::vec2(parentMatrix[0])), glm::length(glm::vec2(parentMatrix[1]))};
    // A parent scaled to almost nothing cannot be divided by; the local scale is then left as it
    // is.
    if (parentScale.x > 1e-6f && parentScale.y > 1e-6f) {
        Vec3 s = transform().localScale();
        s.x = worldScale.x / parentScale.x;
        s.y = worldScale.y / parentScale.y;
        transform().SetLocalScale(s);
    }
    // Keep the size: the anchored area of the new parent may differ from the old one.
    const Vec2 anchoredArea = (anchorMax - anchorMin) * parentRect.size();
    // A width of 200 under a new 500 wide parent with anchors 0 to 1 needs sizeDelta -300.
    sizeDelta = rectBefore.size() - anchoredArea;
    const float det = glm::determinant(parentMatrix);
    if (std::isfinite(det) && std::fabs(det) > 1e-12f) {
        const Vec2 pivotInParent = TransformPoint(glm::inverse(parentMatrix), worldPivot);
        // PivotPositionIn simply adds anchoredPosition, so adding the remaining distance lands the
        // pivot on its old screen point.
        anchoredPosition += pivotInParent - PivotPositionIn(parentRect);
    }
}

// Climbs to the topmost rectangle, as only that one can hold the root canvas; nested canvases on
// the way are passed over.
Canvas* RectTransform::canvas() const {
    const RectTransform* top = this;
    while (const RectTransform* p = top->parentRect())
        top = p;
    return top->RootCanvasComponent();
}

}  // namespace engine
