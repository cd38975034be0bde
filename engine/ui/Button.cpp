/*
 * Pointer clicks and submits both go through Press, the one place that checks the button's state
 * before raising onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(Button, Selectable) {
    type.Field("onClick", &Button::onClick);
    type.Operation("Press", &Button::Press);
}

void Button::Press() {
    // Direct calls to Press meet this check too, not just input events.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnSubmit() {
    Press();
}

}  // namespace engine
