/*
 * Turns the first press of a frame into a screen position, casts a UI ray there and logs the names
 * of the objects hit.
 */
#include "foundation/UI/UIRaycastDebug.h"

#include <string>
#include <vector>

#include "engine/core/DevTools.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

ENGINE_COMPONENT(UIRaycastDebug) {}

void UIRaycastDebug::Update() {
    // This is not a template, so the rest of the body must still compile when the tools are off.
    if constexpr (!kDevTools) return;
    Vec2 position;
    bool pressed = false;
    if (Input::GetMouseButtonDown(0)) {
        position = Input::mousePosition();
        pressed = true;
    } else {
        // Touches are read only when the mouse button did not go down this frame; the first one
        // that began wins.
        for (const Touch& t : Input::touches()) {
            if (t.phase == TouchPhase::Began) {
                position = t.position;
                pressed = true;
                break;
            }
        }
    }
    if (!pressed) return;
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll(position);
    if (hits.empty()) {
        Log::Warning("UI raycast HİÇBİR şey vurmadı (butonda Image yok?)");
        return;
    }
    std::string text = "UI raycast hits:";
    for (const RaycastResult& hit : hits) {
        // A hit whose object no longer exists is left out of the list.
        if (const GameObject* go = hit.gameObject.Get()) text += "\n - " + go->name();
    }
    Log::Info(text);
}
