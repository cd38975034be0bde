// UIRaycastDebug: a developer aid that logs what a UI ray cast hits wherever the primary pointer
// goes down (nearest first), or a warning when it hits nothing. Inert without GAME_DEV_TOOLS.
#pragma once

#include "engine/core/Behaviour.h"

class UIRaycastDebug : public engine::Behaviour {
public:
    void Update() override;
};
