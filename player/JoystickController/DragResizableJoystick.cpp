#include "player/JoystickController/DragResizableJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ENGINE_COMPONENT(DragResizableJoystick) {
    type.Field("isDraggable", &DragResizableJoystick::isDraggable);
    type.Operation("EnableDragging", &DragResizableJoystick::EnableDragging);
    type.Operation("SetScale", &DragResizableJoystick::SetScale);
    type.Operation("Save", &DragResizableJoystick::Save);
}

namespace {
float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

float DragResizableJoystick::SanitizeScale(float scale, float fallback) {
    return std::max(kMinScale, FiniteOr(scale, fallback));
}

void DragResizableJoystick::Awake() {
    rectTransform = RectTransform::Of(gameObject());
    RectTransform& rt = *rectTransform.Get();
    const Vec2 current = rt.anchoredPosition;
    rt.anchoredPosition = {FiniteOr(Prefs::GetFloat(kPosX, current.x), current.x),
                           FiniteOr(Prefs::GetFloat(kPosY, current.y), current.y)};
    KeepOnScreen(rt);
    const float s = SanitizeScale(Prefs::GetFloat(kScale, 1.0f), 1.0f);
    transform().SetLocalScale(Vec3(s));
}

void DragResizableJoystick::KeepOnScreen(RectTransform& rt) {
    // A position stored on a larger screen (or a bad one) must not leave the stick out of reach:
    // its pivot is kept inside the parent's rectangle.
    const RectTransform* parent = rt.parentRect();
    if (!parent) return;
    const Rect area = parent->rect();
    if (!(area.width > 0.0f) || !(area.height > 0.0f)) return;
    const Vec2 pivot = rt.PivotPositionIn(area);
    const Vec2 inside(std::clamp(pivot.x, area.x, area.x + area.width),
                      std::clamp(pivot.y, area.y, area.y + area.height));
    rt.anchoredPosition += inside - pivot;
}

void DragResizableJoystick::SetScale(float scale) {
    if (!std::isfinite(scale)) return;
    transform().SetLocalScale(Vec3(std::max(kMinScale, scale)));
}

void DragResizableJoystick::Save() {
    const RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    // A value that is not a finite number never replaces a good stored one.
    const Vec2 p = rt->anchoredPosition;
    const float s = transform().localScale().x;
    if (std::isfinite(p.x)) Prefs::SetFloat(kPosX, p.x);
    if (std::isfinite(p.y)) Prefs::SetFloat(kPosY, p.y);
    if (std::isfinite(s)) Prefs::SetFloat(kScale, std::max(kMinScale, s));
    Prefs::Save();
}

void DragResizableJoystick::OnPointerDown(PointerEventData& e) {
    if (!isDraggable) return;
    const RectTransform* rt = rectTransform.Get();
    const RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    // The grab point in the parent's units, the space the drag places the widget in, so that a
    // scaled widget does not jump on its first drag.
    if (const std::optional<Vec2> local = parent->ScreenToLocal(e.position))
        offset = *local - rt->anchoredPosition;
}

void DragResizableJoystick::OnDrag(PointerEventData& e) {
    if (!isDraggable) return;
    RectTransform* rt = rectTransform.Get();
    const RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    if (const std::optional<Vec2> local = parent->ScreenToLocal(e.position))
        rt->anchoredPosition = *local - offset;
}
