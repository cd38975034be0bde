// UIButtonSound: the sound bank service's sound on a UI element: on a click, on a submit (keyboard
// or controller confirm), and optionally on pointer down.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

class UIButtonSound : public engine::Behaviour,
                      public engine::IPointerClickHandler,
                      public engine::ISubmitHandler,
                      public engine::IPointerDownHandler {
public:
    std::string soundKey = "ui_click";
    bool useUISend = true;  // an interface play; otherwise an effect play (which ducks the music)
    bool playOnPointerDown = false;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

private:
    void Play();
};
