/*
 * Converts pointer events on the widget into a deflection held in _input, which readers poll
 * through Horizontal() and Vertical(). _pointerId names the pointer that holds the stick and is -1
 * when it is free; drags and releases of other pointers are ignored. Awake prepares what the
 * handlers rely on: the base, the knob, the rest position and the unscaled radius.
 */
#include "player/JoystickController/MobileJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

const std::vector<std::pair<std::string, MobileJoystick::AxisOptions>>&
EnumNames<MobileJoystick::AxisOptions>::Get() {
    static const std::vector<std::pair<std::string, MobileJoystick::AxisOptions>> names = {
        {"Both", MobileJoystick::AxisOptions::Both},
        {"Horizontal", MobileJoystick::AxisOptions::Horizontal},
        {"Vertical", MobileJoystick::AxisOptions::Vertical}};
    return names;
}

ENGINE_COMPONENT(MobileJoystick) {
    type.Field("background", &MobileJoystick::background);
    type.Field("handle", &MobileJoystick::handle);
    type.Field("axisOptions", &MobileJoystick::axisOptions);
    type.Field("dynamicCenter", &MobileJoystick::dynamicCenter);
    type.Field("radius", &MobileJoystick::radius);
    type.Field("deadZone", &MobileJoystick::deadZone);
    type.Field("clampToCircle", &MobileJoystick::clampToCircle);
    type.Field("startScale", &MobileJoystick::startScale);
    type.Operation("SetScale", &MobileJoystick::SetScale);
}

void MobileJoystick::Awake() {
    if (!_canvas) _canvas = GetComponentInParent<Canvas>(true);
    if (!background) background = RectTransform::Of(gameObject());
    if (!handle && transform().childCount() > 0)
        handle = RectTransform::Find(transform().GetChild(0)->gameObject());
    if (const RectTransform* bg = background.Get()) _bgStartAnchored = bg->anchoredPosition;
    // Saved before SetScale runs, because SetScale multiplies this value and not the current
    // radius. Repeated calls therefore do not compound: from 120, SetScale(2) and then
    // SetScale(0.5) end at 60.
    baseRadius_ = radius;
    if (!math::Approximately(startScale, 1.0f)) SetScale(startScale);
}

void MobileJoystick::SetScale(float s) {
    RectTransform* bg = background.Get();
    RectTransform* knob = handle.Get();
    if (!bg || !knob) return;
    s = std::max(0.25f, s);
    bg->transform().SetLocalScale(Vec3(s));
    knob->transform().SetLocalScale(Vec3(s));
    radius = baseRadius_ * s;
}

void MobileJoystick::OnPointerDown(PointerEventData& e) {
    if (_pointerId != -1) return;
    _pointerId = e.pointerId;
    // The base must move before OnDrag runs below, since OnDrag measures the finger's offset from
    // the base's new place.
    if (dynamicCenter) MoveBgToScreenPoint(e.position);
    _input = Vec2(0.0f);
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = Vec2(0.0f);
    // Handling the press as a drag lets a touch away from the centre deflect the stick at once.
    OnDrag(e);
}

void MobileJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    const RectTransform* bg = background.Get();
    if (!bg) return;
    const std::optional<Vec2> local = bg->ScreenToLocal(e.position);
    // A point that cannot be converted leaves the last deflection in place.
    if (!local) return;
    // The base's own units already hold the canvas's and the base's scale; `radius` is in the
    // parent's (canvas) units, so only the base's own scale converts between them.
    const float baseScale = std::fabs(bg->transform().localScale().x);
    const float k = std::max(1.0f, radius) / (baseScale > 1e-6f ? baseScale : 1.0f);
    // With radius 240 and base scale 2, k is 120: a finger 60 local units to the right gives v.x =
    // 0.5, and the knob moves to 0.5 * 120 * 0.6 = 36. The limits on radius and scale above keep k
    // above zero.
    Vec2 v = *local / k;
    if (clampToCircle && glm::dot(v, v) > 1.0f) v = glm::normalize(v);
    // The dead zone tests the full vector, before an axis is locked, and does not rescale what
    // passes: with 0.06, a length of 0.05 gives zero and 0.07 stays 0.07.
    if (glm::length(v) < math::Clamp01(deadZone)) v = Vec2(0.0f);
    if (axisOptions == AxisOptions::Horizontal) v.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) v.x = 0.0f;
    _input = v;
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = v * k * 0.6f;
}

void MobileJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    _pointerId = -1;
    _input = Vec2(0.0f);
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = Vec2(0.0f);
    if (dynamicCenter) {
        if (RectTransform* bg = background.Get()) bg->anchoredPosition = _bgStartAnchored;
    }
}

void MobileJoystick::OnInitializePotentialDrag(PointerEventData& e) {
    // Accepts a free stick as well as the holding pointer, so the result is the same whether this
    // event comes before or after the press.
    if (_pointerId == -1 || _pointerId == e.pointerId) e.useDragThreshold = false;
}

void MobileJoystick::MoveBgToScreenPoint(Vec2 screenPos) {
    RectTransform* bg = background.Get();
    if (!bg) return;
    const RectTransform* parent = bg->parentRect();
    if (!parent) return;
    if (const std::optional<Vec2> local = parent->ScreenToLocal(screenPos)) bg->anchoredPosition = *local;
}
