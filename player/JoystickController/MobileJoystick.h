// MobileJoystick: the game's own on-screen look joystick. A press on the widget takes it (a second
// finger is ignored until the first lifts), dragging deflects it, lifting centres it. The
// deflection is the finger's offset from the base's pivot in units of `radius` (canvas units),
// zero inside `deadZone`, at most 1 with `clampToCircle`. The knob shows 0.6 of the offset.
// With `dynamicCenter` the base jumps under the finger on press and returns on release.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class MobileJoystick : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler,
                       public engine::IInitializePotentialDragHandler {
public:
    enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

    engine::Ref<engine::RectTransform> background;  // own rectangle when not set
    engine::Ref<engine::RectTransform> handle;      // first child when not set
    AxisOptions axisOptions = AxisOptions::Both;
    bool dynamicCenter = false;
    float radius = 120.0f;  // canvas units; SetScale scales the radius it had at creation
    float deadZone = 0.06f;
    bool clampToCircle = true;
    float startScale = 1.0f;

    engine::Vec2 _input{0.0f};
    int32_t _pointerId = -1;
    engine::Vec2 _bgStartAnchored{0.0f};
    engine::Ref<engine::Canvas> _canvas;

    float Horizontal() const { return axisOptions == AxisOptions::Vertical ? 0.0f : _input.x; }
    float Vertical() const { return axisOptions == AxisOptions::Horizontal ? 0.0f : _input.y; }
    engine::Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    // Scales base and knob by max(0.25, s) and the travel radius from its value at creation.
    void SetScale(float s);
    void MoveBgToScreenPoint(engine::Vec2 screenPos);

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Deflects from the first pixel instead of waiting for the UI's drag threshold.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;

private:
    float baseRadius_ = 120.0f;
};

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<MobileJoystick::AxisOptions> {
    static const std::vector<std::pair<std::string, MobileJoystick::AxisOptions>>& Get();
};
}  // namespace engine
