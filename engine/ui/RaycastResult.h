// RaycastResult: one UI raycast target under a screen point (EventSystem::RaycastAll).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;
class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;  // the object of the graphic that was hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // its root canvas
    int sortingOrder = 0;
    int depth = 0;  // draw order inside the canvas; higher is on top
    Vec2 screenPosition{0.0f};
    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
