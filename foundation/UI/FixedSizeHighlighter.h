// FixedSizeHighlighter: a selection frame of fixed size that glides (real time, smoothstep) to the
// UI element the player clicks (any element: clicks reach it through an event trigger added to
// each target) and sits just behind it. The frame neither takes pointer hits nor blocks them.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class FixedSizeHighlighter : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> redHighlight;
    std::vector<engine::Ref<engine::RectTransform>> targets;
    float duration = 0.18f;  // real seconds

    void SelectTarget(engine::RectTransform* target, bool instant = false);

    void Start() override;

private:
    engine::Task CoMove(engine::Vec2 position);
    engine::TaskHandle running_;
    std::vector<engine::Subscription> clicks_;
};
