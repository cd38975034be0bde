/*
 * Turns finger movement into look angles along two separate paths. Update reads the touches,
 * HandleTouch follows one finger by its id across frames, and ApplyDelta scales its movement by
 * the screen size before it reaches `motor`. The drag handlers work on pointer events instead,
 * keep their state in _dragging and _lastPos, and drive `lookMotor`. An activeFingerId of -1 means
 * that no finger is followed.
 */
#include "player/JoystickController/LookSwipeInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/PlayerLookMotor.h"

using namespace engine;

ENGINE_COMPONENT(LookSwipeInput) {
    type.Field("motor", &LookSwipeInput::motor);
    type.Field("onlyWhenSwipeMode", &LookSwipeInput::onlyWhenSwipeMode);
    type.Field("useGameSettingsSensitivity", &LookSwipeInput::useGameSettingsSensitivity);
    type.Field("yawPerFullSwipe", &LookSwipeInput::yawPerFullSwipe);
    type.Field("pitchPerFullSwipe", &LookSwipeInput::pitchPerFullSwipe);
    type.Field("invertY", &LookSwipeInput::invertY);
    type.Field("swipeArea", &LookSwipeInput::swipeArea);
    type.Field("minLookZoneX", &LookSwipeInput::minLookZoneX);
    type.Field("blockWhenOverUI", &LookSwipeInput::blockWhenOverUI);
    type.Field("deadZonePx", &LookSwipeInput::deadZonePx);
    type.Field("debugLogs", &LookSwipeInput::debugLogs);
    type.Field("lookMotor", &LookSwipeInput::lookMotor);
    type.Field("pxToUnits", &LookSwipeInput::pxToUnits);
}

void LookSwipeInput::Awake() {
    if (!motor) motor = FindObjectOfType<PlayerLookMotor>(true);
}

void LookSwipeInput::Update() {
    if (!motor) return;
    if (onlyWhenSwipeMode && GameSettings::lookControl() != LookControlType::Swipe) return;
    HandleTouch();
}

void LookSwipeInput::HandleTouch() {
    const std::vector<Touch>& touches = Input::touches();
    if (touches.empty()) {
        activeFingerId = -1;
        return;
    }
    if (activeFingerId != -1) {
        const auto it = std::find_if(touches.begin(), touches.end(),
                                     [&](const Touch& t) { return t.fingerId == activeFingerId; });
        // While the followed finger is still reported, this block returns in every case, so no
        // other finger can take over. Leaving the zone or passing over UI only pauses the turning;
        // the finger stays chosen and turns the view again once it is back.
        if (it != touches.end()) {
            const Touch& t = *it;
            if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
                if (!IsInSwipeZone(t.position) || (blockWhenOverUI && IsOverUI(t.fingerId))) return;
                const float px = static_cast<float>(deadZonePx);
                // Movement is dropped only when both axes are below the dead zone. With 1 px,
                // (0.5, 3) is applied whole and (0.5, 0.5) is ignored.
                if (std::fabs(t.deltaPosition.x) < px && std::fabs(t.deltaPosition.y) < px) return;
                ApplyDelta(t.deltaPosition);
            } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                activeFingerId = -1;
            }
            return;
        }
        // The followed finger is no longer in the list, so a new one is chosen in this same frame.
        activeFingerId = -1;
    }
    const Touch* best = nullptr;
    float bestScore = 0.0f;
    for (const Touch& t : touches) {
        if (!IsInSwipeZone(t.position)) continue;
        if (blockWhenOverUI && IsOverUI(t.fingerId)) continue;
        // A finger resting at x = 1500 scores 1500; one at x = 1450 that moved 20 px scores 1530
        // and wins.
        const float score = t.position.x + 4.0f * glm::length(t.deltaPosition);
        if (!best || score > bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    if (!best) return;
    // Choosing a finger does not turn the view yet; its movement counts from the next Update on.
    activeFingerId = best->fingerId;
    if (debugLogs) Log::Info("[Swipe] Finger selected: " + std::to_string(activeFingerId));
}

bool LookSwipeInput::IsInSwipeZone(Vec2 screenPos) const {
    if (const RectTransform* area = swipeArea.Get()) return area->ContainsScreenPoint(screenPos);
    return screenPos.x >= math::Clamp01(minLookZoneX) * static_cast<float>(Screen::width());
}

bool LookSwipeInput::IsOverUI(int fingerId) const {
    return EventSystem::IsPointerOverGameObject(fingerId);
}

void LookSwipeInput::ApplyDelta(Vec2 dp) {
    PlayerLookMotor* m = motor.Get();
    if (!m) return;
    // The floor of 0.1 keeps swiping alive when the sensitivity setting is zero or negative.
    const float s = useGameSettingsSensitivity ? std::max(0.1f, GameSettings::lookSensitivity()) : 1.0f;
    const float w = std::max(1.0f, static_cast<float>(Screen::width()));
    const float h = std::max(1.0f, static_cast<float>(Screen::height()));
    // On a screen 1920 px wide, a 192 px move at sensitivity 1 gives 0.1 * 540 = 54 degrees.
    // Dividing by the width makes the same share of any screen turn the same angle.
    const float dYaw = s * dp.x / w * yawPerFullSwipe;
    const float dPitch = s * pitchPerFullSwipe * (invertY ? dp.y / h : -dp.y / h);
    m->AddDeltaDegrees(dYaw, dPitch);
}

void LookSwipeInput::OnBeginDrag(PointerEventData& e) {
    if (GameSettings::isSettingsOpen) return;
    _dragging = true;
    _lastPos = e.position;
}

void LookSwipeInput::OnDrag(PointerEventData& e) {
    if (!_dragging || GameSettings::isSettingsOpen) return;
    // Measured from the previous handled event, not from the start of the drag, so each event adds
    // only its own part: 40 px * 0.15 = 6.
    const Vec2 delta = (e.position - _lastPos) * pxToUnits;
    _lastPos = e.position;
    if (PlayerLookMotor* m = lookMotor.Get()) m->AddLookDelta(delta);
}

void LookSwipeInput::OnEndDrag(PointerEventData&) {
    _dragging = false;
}
