// UIPanelTrigger: lets a button open, close or toggle a registered panel by key, through the
// scene's panel registry; does nothing when the scene has none.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace UIEffects {

class UIPanelTrigger : public engine::Behaviour {
public:
    std::string key;

    void Open();
    void Close();
    void Toggle();
};

}  // namespace UIEffects
