// ToggleAutoWire: gives the toggle on its object a check mark when it has none: the image of the
// child "Background/Checkmark", else of the child "Checkmark". Runs when the component wakes
// (there is no editor to run it when it is added).
#pragma once

#include "engine/core/Behaviour.h"

class ToggleAutoWire : public engine::Behaviour {
public:
    void Awake() override;
};
