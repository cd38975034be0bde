// PointerEventData: what the event system knows about one pointer (a finger; the mouse is finger
// 0) while it is down or hovering. Handlers receive it with every pointer event. Positions are
// screen pixels, origin bottom-left.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;  // the finger id
    Vec2 position{0.0f};
    Vec2 delta{0.0f};          // pixels moved since the previous frame
    Vec2 pressPosition{0.0f};  // where the pointer went down
    Vec2 scrollDelta{0.0f};
    double clickTime = 0;  // real seconds of the last press
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    // Cleared by an IInitializePotentialDragHandler that wants drags from the first pixel.
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (down handler or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes drags
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents that received enter
};

}  // namespace engine
