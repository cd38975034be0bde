// CanvasGroupFixer: at creation, makes its object's canvas group receive ray casts, interactable and
// visible (parent groups still apply), so the buttons under it stay clickable; or removes it with
// forceRemove.
#pragma once

#include "engine/core/Behaviour.h"

class CanvasGroupFixer : public engine::Behaviour {
public:
    bool forceRemove = false;

    void Awake() override;
};
