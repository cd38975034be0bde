/*
 * Registers the twelve event lists with reflection, so that they can be reached by name.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Reflection.h"

namespace engine {

// Each string is independent of the member it points to: renaming a member in C++ leaves it
// unchanged. A list without a line here is not reflected.
ENGINE_COMPONENT(EventTrigger) {
    type.Field("onPointerEnter", &EventTrigger::onPointerEnter);
    type.Field("onPointerExit", &EventTrigger::onPointerExit);
    type.Field("onPointerDown", &EventTrigger::onPointerDown);
    type.Field("onPointerUp", &EventTrigger::onPointerUp);
    type.Field("onPointerClick", &EventTrigger::onPointerClick);
    type.Field("onBeginDrag", &EventTrigger::onBeginDrag);
    type.Field("onDrag", &EventTrigger::onDrag);
    type.Field("onEndDrag", &EventTrigger::onEndDrag);
    type.Field("onScroll", &EventTrigger::onScroll);
    type.Field("onSelect", &EventTrigger::onSelect);
    type.Field("onDeselect", &EventTrigger::onDeselect);
    type.Field("onSubmit", &EventTrigger::onSubmit);
}

}  // namespace engine
