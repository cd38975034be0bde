// ButtonHighlighter: a selection frame that snaps onto the button the player clicks, taking its
// size and place; it sits just behind the button. At scene start it snaps to the first button.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class ButtonHighlighter : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> redHighlight;
    std::vector<engine::Ref<engine::Button>> buttons;

    void OnButtonClicked(engine::Button* btn);

    void Start() override;

private:
    std::vector<engine::Subscription> clicks_;
};
