// Button: raises `onClick` when clicked (press and release on it) or submitted (Return while
// selected), if interactable.
#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    EventList<> onClick;

    // Clicks the button as the player would (nothing when it is not interactable or not active).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
};

}  // namespace engine
