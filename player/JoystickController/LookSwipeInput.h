// LookSwipeInput: swipe look. One finger in the swipe zone (the swipe area's rectangle, or the
// right part of the screen from `minLookZoneX`) turns the view by its movement each frame: a drag
// across the full screen width turns `yawPerFullSwipe` degrees, across the full height
// `pitchPerFullSwipe` degrees, times the look sensitivity. A finger over UI does not look. The finger
// with the highest score (screen x plus four times its movement this frame, pixels) is chosen; it
// keeps looking until it lifts.
//
// The older drag operations (OnBeginDrag/OnDrag/OnEndDrag) turn the motor's direct path; they run
// only where scene content forwards pointer events to them.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class PlayerLookMotor;
namespace engine {
class RectTransform;
struct PointerEventData;
}  // namespace engine

class LookSwipeInput : public engine::Behaviour {
public:
    engine::Ref<PlayerLookMotor> motor;  // the first motor in the scene when not set
    bool onlyWhenSwipeMode = true;
    bool useGameSettingsSensitivity = true;
    float yawPerFullSwipe = 540.0f;    // degrees
    float pitchPerFullSwipe = 360.0f;  // degrees
    bool invertY = false;
    engine::Ref<engine::RectTransform> swipeArea;
    float minLookZoneX = 0.6f;  // fraction of the screen width
    bool blockWhenOverUI = true;
    int32_t deadZonePx = 1;
    bool debugLogs = false;
    int32_t activeFingerId = -1;

    engine::Ref<PlayerLookMotor> lookMotor;  // motor of the older drag operations
    float pxToUnits = 0.15f;                 // degrees per pixel of the older drag operations
    engine::Vec2 _lastPos{0.0f};
    bool _dragging = false;

    void Awake() override;
    void Update() override;

    void HandleTouch();
    bool IsInSwipeZone(engine::Vec2 screenPos) const;
    bool IsOverUI(int fingerId) const;
    // Turns the motor by a finger movement of `dp` pixels.
    void ApplyDelta(engine::Vec2 dp);

    void OnBeginDrag(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnEndDrag(engine::PointerEventData& e);
};
