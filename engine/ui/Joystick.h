// Joystick: the on-screen stick. The element itself is the touch area (give it an Image, even a
// transparent one, so touches hit it); `background` is the ring and `handle` the knob inside it.
//
// The finger that pressed the area drives the stick until it lifts; other fingers are ignored.
// Horizontal() and Vertical() are in [-1, 1]: the offset of the finger from the ring's centre in
// ring radii, zero inside `deadZone`, clamped to the unit circle, limited to `axisOptions`. The
// knob moves `handleRange` ring radii at full tilt. Fixed stays put; Floating appears under the
// finger at the press and hides at release; Dynamic also follows a finger that pulls further than
// `moveThreshold` radii.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class Joystick final : public Behaviour,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler,
                       public IInitializePotentialDragHandler {
public:
    enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };
    enum class JoystickType : int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    JoystickType joystickType = JoystickType::Fixed;
    float moveThreshold = 1.0f;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vec2 Direction() const { return input_; }
    // The finger driving the stick; -1 when none.
    int activePointerId() const { return pointerId_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // The stick follows the finger from the first pixel, without the drag threshold.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;

private:
    void Release();
    void SetBackgroundVisible(bool visible);
    // Anchored position in the background's parent that puts the background's pivot on `screenPoint`.
    std::optional<Vec2> AnchoredPositionAt(Vec2 screenPoint) const;

    Vec2 input_{0.0f};
    int pointerId_ = -1;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Joystick::AxisOptions> {
    static const std::vector<std::pair<std::string, Joystick::AxisOptions>>& Get();
};
template <>
struct EnumNames<Joystick::JoystickType> {
    static const std::vector<std::pair<std::string, Joystick::JoystickType>>& Get();
};

}  // namespace engine
