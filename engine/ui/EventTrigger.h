// EventTrigger: designer event lists for the pointer events of one element, for elements that
// are not controls (a tab header, a list row). Code adds listeners to the same lists.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Having these interfaces makes the element a handler for all twelve events, even while a list is
// empty: ExecuteEvents::CanHandle looks at the component's type, not at its listeners. A live
// trigger therefore ends the upward search in GetEventHandler. For example, when a row has a
// trigger and its parent handles drags, a search for IDragHandler from the row returns the row,
// not the parent.
class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler,
                           public ISelectHandler,
                           public IDeselectHandler,
                           public ISubmitHandler {
public:
    // The lists take no arguments, so a listener learns that the event happened but not which
    // pointer caused it or where.
    EventList<> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    EventList<> onBeginDrag, onDrag, onEndDrag, onScroll, onSelect, onDeselect, onSubmit;

    // Each handler drops its event data and invokes the list of the same name.
    void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }
    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
    void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
    void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
    void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }
    void OnScroll(PointerEventData&) override { onScroll.Invoke(); }
    void OnSelect() override { onSelect.Invoke(); }
    void OnDeselect() override { onDeselect.Invoke(); }
    void OnSubmit() override { onSubmit.Invoke(); }
};

}  // namespace engine
