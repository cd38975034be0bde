// FixedSizeHighlighterSafe: a selection frame of fixed size that glides (real time, smoothstep) to
// the button the player clicks and sits right behind it. The frame never takes pointer hits itself,
// so it cannot block the buttons. At scene start it jumps to the first button.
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

class FixedSizeHighlighterSafe : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> redHighlight;
    std::vector<engine::Ref<engine::Button>> buttons;
    float duration = 0.18f;  // real seconds; at least 0.01 is used

    void Select(engine::RectTransform* target, bool instant = false);

    void Awake() override;
    void Start() override;

private:
    void FrameIgnoresPointers();
    engine::Task CoMove(engine::Vec2 position);
    engine::TaskHandle running_;
    std::vector<engine::Subscription> clicks_;
};
