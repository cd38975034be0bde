// QuestHudScope: keeps the persistent quest interface (banner, objective HUD, hint prompt and
// toasts) on screen only while one of `scenes` is the active scene, so it travels with the quest
// services across scene loads without showing over the main menu.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Canvas;
}

class QuestHudScope : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;  // none: the one on this object
    std::vector<std::string> scenes{"GameScene"};

    void Awake() override;
    void LateUpdate() override;
};
