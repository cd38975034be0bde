// ScreenFader: a full-screen black overlay that fades in and out on real time (it keeps going while
// game time stands still). Faded in it blocks the input below it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class CanvasGroup;
}

class ScreenFader : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> cg;  // the group on this object when unset

    void Awake() override;
    // To black over `seconds` of real time; at once for 0 or less. Await it from a task.
    engine::Task FadeIn(float seconds);
    // Back to clear over `seconds` of real time; at once for 0 or less.
    engine::Task FadeOut(float seconds);

private:
    static engine::Task CoFade(engine::Ref<engine::CanvasGroup> group, float seconds, bool toBlack);
};
