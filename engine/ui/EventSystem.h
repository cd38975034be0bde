// EventSystem: turns touches, the mouse and the keyboard into UI events (engine/ui/EventHandlers.h).
// It runs at the UI-events step of the frame, before Update, once per engine (a System).
//
// Per pointer (finger id; the mouse is finger 0): down, up and click go to the topmost raycast
// target under the pointer (or its nearest parent with a handler); drags start after
// `dragThreshold` pixels on the object that handles drags; enter and exit follow the pointer.
// Canvas groups that do not block raycasts let pointers through; selectables that are not
// interactable ignore what they receive. Return submits to the selected object; typed text
// (Input::inputString) goes to it too.
//
//   if (EventSystem::IsPointerOverGameObject(touch.fingerId)) return;   // the UI took this touch
//   for (const RaycastResult& r : EventSystem::RaycastAll(point)) ...   // topmost first
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem final : public System {
public:
    EventSystem();
    ~EventSystem() override;
    const char* Name() const override { return "EventSystem"; }

    // The running engine's event system; null when no engine runs.
    static EventSystem* current();

    // True when the pointer (finger id) is over a UI raycast target this frame.
    static bool IsPointerOverGameObject(int fingerId = 0);
    // Every raycast target under `screenPoint`, topmost first (canvases by sorting order).
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // Text typed on the keyboard (UTF-8), delivered to the selected object at the next UI step.
    // The window system feeds SDL text input to Input::InjectText, which lands here too.
    static void InjectText(std::string_view utf8);

    static GameObject* currentSelectedGameObject();
    // Deselects the old object (IDeselectHandler) and selects `go` (ISelectHandler); null clears.
    static void SetSelectedGameObject(GameObject* go);

    // Pixels a pointer must move before a drag begins.
    float dragThreshold = 10.0f;
    // Real seconds within which a second press counts as a double click.
    float doubleClickTime = 0.3f;

    // The data of a pointer that is down or hovering; null otherwise.
    const PointerEventData* GetPointer(int pointerId) const;

    void OnUIEvents() override;
    void OnShutdown() override;

private:
    void ProcessTouch(int pointerId, Vec2 position, int phase);
    void ProcessHover(Vec2 position);
    void ProcessPress(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool canceled);
    void ProcessScroll(PointerEventData& data, Vec2 scroll);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void SetSelected(GameObject* go);
    RaycastResult FirstHit(Vec2 position) const;

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    std::string pendingText_;
    Vec2 lastMouse_{-1.0f, -1.0f};
    bool mouseSeen_ = false;
};

}  // namespace engine
