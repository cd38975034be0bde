/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle, or by
 * setting a filled image's amount. Pointer input goes through UpdateDrag, which turns a position
 * into a 0..1 fraction, then through SetNormalizedValue and SetValue to Set, where the value is
 * clamped, drawn and announced. Hover, press and selection are left to Selectable, whose methods
 * the overrides call first.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::pair<std::string, Slider::Direction>>& EnumNames<Slider::Direction>::Get() {
    static const std::vector<std::pair<std::string, Slider::Direction>> names = {
        {"LeftToRight", Slider::Direction::LeftToRight},
        {"RightToLeft", Slider::Direction::RightToLeft},
        {"BottomToTop", Slider::Direction::BottomToTop},
        {"TopToBottom", Slider::Direction::TopToBottom}};
    return names;
}

ENGINE_COMPONENT_DERIVED(Slider, Selectable) {
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("direction", &Slider::direction);
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Field("value", &Slider::value);
    type.Field("onValueChanged", &Slider::onValueChanged);
    type.Operation("SetValue", &Slider::SetValue);
    type.Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

float Slider::ClampValue(float v) const {
    // NaN compares unequal to itself, so letting it through would defeat the unchanged test in
    // Set.
    if (!std::isfinite(v)) v = minValue;
    // The limits may be given in descending order, so they are sorted before clamping.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool sendCallback) {
    v = ClampValue(v);
    // Compared after clamping: on a 0..10 slider at 10, setting 15 raises no event. The visuals
    // are still refreshed, as the range or direction may have changed since.
    if (value == v) {
        UpdateVisuals();
        return;
    }
    value = v;
    UpdateVisuals();
    // Comes last, so listeners see the stored value and updated visuals.
    if (sendCallback) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute; 0 avoids dividing by zero.
    if (minValue == maxValue) return 0.0f;
    return math::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float t) {
    // The fraction is clamped first because the interpolation itself is not: on 0..8, 0.25 gives 2
    // and 1.5 gives 8.
    SetValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(t)));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = t;
        } else {
            Vec2 mn(0.0f), mx(1.0f);
            // At t = 0.3 the fill spans 0 to 0.3 of its parent along the axis, or 0.7 to 1 when
            // reversed. The other axis stays stretched from 0 to 1.
            if (reversed()) {
                mn[a] = 1.0f - t;
            } else {
                mx[a] = t;
            }
            fill->anchorMin = mn;
            fill->anchorMax = mx;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 mn(0.0f), mx(1.0f);
        // Equal anchors pin the handle to one point along the axis: 0.3, or 0.7 when reversed.
        mn[a] = mx[a] = reversed() ? 1.0f - t : t;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so bringing a stored value into range on enabling raises no event.
    value = ClampValue(value);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    // Designers and code may write `value` directly; keep the visuals in step.
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so measuring the pointer in the handle's parent puts
    // the handle where the pointer is. The fill's parent and then the slider's own rectangle stand
    // in when there is none.
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area) area = &rectTransform();
    const std::optional<Vec2> local = area->ScreenToLocal(e.position);
    if (!local) return;
    const Rect r = area->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!(size > 0.0f)) return;
    float t = math::Clamp01(((*local)[a] - r.min()[a]) / size);
    // Mirrors what UpdateVisuals does: a pointer at 0.3 gives t = 0.7, which is drawn at 1 - 0.7 =
    // 0.3, under the pointer again.
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The value jumps to the pressed point at once, before any dragging.
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // A press already moves the value, so waiting for a drag threshold would make the handle lag
    // behind the first small movement.
    e.useDragThreshold = false;
}

}  // namespace engine
