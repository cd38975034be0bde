// CanvasGroupEnforcer: keeps UI elements clickable and visible whatever their canvas groups say.
// After each frame's updates it makes its object's group (and, with includeChildren, every group
// below, inactive ones too) receive ray casts, interactable, free of its parents' groups and at
// least visible; or removes the groups altogether with removeCompletely.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class CanvasGroup;
}

class CanvasGroupEnforcer : public engine::Behaviour {
public:
    bool removeCompletely = false;
    bool includeChildren = false;

    void Enforce(engine::CanvasGroup* cg);
    void LateUpdate() override;
};
