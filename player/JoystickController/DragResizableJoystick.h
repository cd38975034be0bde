// DragResizableJoystick: lets the player move and resize a joystick widget and keeps its place and
// size in the preferences store ("joystickPosX", "joystickPosY": anchored position in canvas
// units; "joystickScale": the widget's scale). Values are read once, when the widget is created;
// a stored value that is not a finite number is ignored, a stored position off the screen is brought
// back onto it, and the scale never goes below 0.25.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

class DragResizableJoystick : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler {
public:
    static constexpr const char* kPosX = "joystickPosX";
    static constexpr const char* kPosY = "joystickPosY";
    static constexpr const char* kScale = "joystickScale";
    static constexpr float kMinScale = 0.25f;

    engine::Ref<engine::RectTransform> rectTransform;
    // Where the finger grabbed the widget: from its anchored position to the finger, in the
    // parent's units (canvas units).
    engine::Vec2 offset{0.0f};
    bool isDraggable = false;

    void Awake() override;

    void EnableDragging(bool val) { isDraggable = val; }
    // A non-finite scale is ignored; scales below 0.25 count as 0.25.
    void SetScale(float scale);
    // Stores position and scale (finite values only) and flushes the store.
    void Save();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    // A stored scale as the widget uses it: `fallback` when not finite, at least 0.25.
    static float SanitizeScale(float scale, float fallback);
    // Moves the widget so that its pivot lies inside its parent's rectangle.
    static void KeepOnScreen(engine::RectTransform& rt);
};
