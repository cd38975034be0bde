// UISlide: moves a UI element from one anchored position to another over seconds of real time
// (it runs on while the game's time scale is 0), eased as a·a·(3 − 2a). The first move happens in
// the frame the slide starts; a duration of 0 or less puts the element at `to` at once. The end
// position is set exactly.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class RectTransform;
}

float SmoothStep01(float a);
engine::Task SlideAnchored(engine::Ref<engine::RectTransform> element, engine::Vec2 from, engine::Vec2 to,
                           float durationSeconds);
