/*
 * Turns one finger's position into a stick direction and moves the ring and knob to match.
 * OnPointerDown claims the finger in pointerId_, places a non-Fixed ring and hands over to OnDrag,
 * which does all the measuring for both the press and later moves. Release, reached by lifting
 * that finger or by disabling the component, gives up the claim and returns the stick to rest.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::pair<std::string, Joystick::AxisOptions>>& EnumNames<Joystick::AxisOptions>::Get() {
    static const std::vector<std::pair<std::string, Joystick::AxisOptions>> names = {
        {"Both", Joystick::AxisOptions::Both},
        {"Horizontal", Joystick::AxisOptions::Horizontal},
        {"Vertical", Joystick::AxisOptions::Vertical}};
    return names;
}

const std::vector<std::pair<std::string, Joystick::JoystickType>>& EnumNames<Joystick::JoystickType>::Get() {
    static const std::vector<std::pair<std::string, Joystick::JoystickType>> names = {
        {"Fixed", Joystick::JoystickType::Fixed},
        {"Floating", Joystick::JoystickType::Floating},
        {"Dynamic", Joystick::JoystickType::Dynamic}};
    return names;
}

ENGINE_COMPONENT(Joystick) {
    type.Field("background", &Joystick::background);
    type.Field("handle", &Joystick::handle);
    type.Field("handleRange", &Joystick::handleRange);
    type.Field("deadZone", &Joystick::deadZone);
    type.Field("axisOptions", &Joystick::axisOptions);
    type.Field("joystickType", &Joystick::joystickType);
    type.Field("moveThreshold", &Joystick::moveThreshold);
}

void Joystick::Awake() {
    RectTransform::Of(gameObject());
    if (joystickType != JoystickType::Fixed) SetBackgroundVisible(false);
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::SetBackgroundVisible(bool visible) {
    // When the ring is this very object it is left active, since deactivating it would switch off
    // the touch area too.
    if (RectTransform* bg = background.Get(); bg && &bg->gameObject() != &gameObject())
        bg->gameObject().SetActive(visible);
}

// Subtracting the current anchoredPosition from the pivot's place in the parent leaves the anchor
// point, from which the new offset is measured. On one axis, a pivot at 150 with offset 50 means
// an anchor at 100, so a target of 130 yields 30. The result is empty without a background, a
// parent rect or a convertible point.
std::optional<Vec2> Joystick::AnchoredPositionAt(Vec2 screenPoint) const {
    RectTransform* bg = background.Get();
    if (!bg) return std::nullopt;
    RectTransform* parent = bg->parentRect();
    if (!parent) return std::nullopt;
    const std::optional<Vec2> local = parent->ScreenToLocal(screenPoint);
    if (!local) return std::nullopt;
    const Vec2 anchorPoint = bg->PivotPositionIn(parent->rect()) - bg->anchoredPosition;
    return *local - anchorPoint;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (pointerId_ != -1 && pointerId_ != e.pointerId) return;
    pointerId_ = e.pointerId;
    if (joystickType != JoystickType::Fixed) {
        // The ring must move before OnDrag measures from its centre; with a centred pivot the
        // press then starts at zero tilt.
        if (std::optional<Vec2> p = AnchoredPositionAt(e.position)) background->anchoredPosition = *p;
        SetBackgroundVisible(true);
    }
    // A press on a Fixed stick away from its centre tilts it at once, without waiting for a move.
    OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    RectTransform* bg = background.Get();
    if (!bg) return;
    // Corners 0 and 2 are opposite, so their midpoint is the centre; 0 to 3 spans the width and 0
    // to 1 the height.
    const auto corners = bg->GetWorldCorners();
    const Vec2 center = (corners[0] + corners[2]) * 0.5f;
    const Vec2 radius{glm::length(corners[3] - corners[0]) * 0.5f,
                      glm::length(corners[1] - corners[0]) * 0.5f};
    // Written as a negation so that NaN is rejected along with zero, before the division below.
    if (!(radius.x > 0.0f) || !(radius.y > 0.0f)) return;
    Vec2 in = (e.position - center) / radius;
    // The unused axis is cleared before the length is taken, so sideways movement counts neither
    // towards the dead zone nor towards pulling the ring.
    if (axisOptions == AxisOptions::Horizontal) in.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) in.x = 0.0f;
    const float magnitude = glm::length(in);
    // With a radius of 100, a threshold of 1 and the finger 150 to the right, the magnitude is 1.5
    // and the ring moves 50.
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold) {
        // Drag the ring along so the finger stays moveThreshold radii from its centre.
        const Vec2 pull = (in / magnitude) * (magnitude - moveThreshold) * radius;
        if (std::optional<Vec2> p = AnchoredPositionAt(center + pull)) bg->anchoredPosition = *p;
    }
    // Values beyond the dead zone are not rescaled: with deadZone 0.2, an offset of 0.3 reads as
    // 0.3.
    if (!(magnitude > deadZone)) {
        in = Vec2(0.0f);
    } else if (magnitude > 1.0f) {
        in /= magnitude;
    }
    input_ = in;
    if (RectTransform* h = handle.Get()) {
        // The knob's offset is in the ring's local units, hence rect() and not the world corners
        // used above. A ring 200 wide at input 0.5 and handleRange 1 moves it 50.
        const Rect r = bg->rect();
        h->anchoredPosition = input_ * Vec2(r.width * 0.5f, r.height * 0.5f) * handleRange;
    }
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Release();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
    if (pointerId_ == -1 || pointerId_ == e.pointerId) e.useDragThreshold = false;
}

void Joystick::Release() {
    pointerId_ = -1;
    input_ = Vec2(0.0f);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = Vec2(0.0f);
    if (joystickType != JoystickType::Fixed) SetBackgroundVisible(false);
}

}  // namespace engine
