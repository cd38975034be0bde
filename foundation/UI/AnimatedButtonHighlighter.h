// AnimatedButtonHighlighter: a selection frame that glides (real time, smoothstep) to the button the
// player clicks and takes its size plus `padding` on every side; it sits just behind the button.
// At scene start it jumps to the first button.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class AnimatedButtonHighlighter : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> redHighlight;  // the frame
    std::vector<engine::Ref<engine::Button>> buttons;
    float duration = 0.18f;  // real seconds
    float padding = 6;       // canvas units on every side

    void SelectButton(engine::Button* btn, bool instant = false);
    void UI_SelectButton(engine::Button* btn) { SelectButton(btn, false); }

    void Start() override;

private:
    engine::Task CoMove(engine::Vec2 position, engine::Vec2 size, int siblingIndex);
    engine::TaskHandle running_;
    std::vector<engine::Subscription> clicks_;
};
