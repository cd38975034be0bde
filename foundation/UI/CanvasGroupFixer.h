// CanvasGroupFixer: at creation, makes its object's canvas group pass input through, interactable
// and visible (parent groups still apply), or removes it with forceRemove.
#pragma once

#include "engine/core/Behaviour.h"

class CanvasGroupFixer : public engine::Behaviour {
public:
    bool forceRemove = false;

    void Awake() override;
};
