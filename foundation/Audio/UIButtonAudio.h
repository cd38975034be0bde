// UIButtonAudio: the keyed audio service's click sound on the Button of its own object.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class UIButtonAudio : public engine::Behaviour {
public:
    std::string clickKey = "ui_click";

    void Awake() override;

private:
    engine::Subscription click_;
};
