// FpsCounter: the on-screen frames-per-second display. Every `refreshRate` real seconds it shows
// the frames counted over that time ("120 FPS" and, with showMilliseconds, the frame time on a
// second line), light green from 55 fps, yellow from 30, light red below. Shown or hidden by the
// stored setting (FpsSetting).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class FpsCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;  // none: the first text among the children, inactive ones too
    float refreshRate = 0.5f;         // real seconds
    bool showMilliseconds = true;

    // Shows or hides the display: the label's parent object, or this object without a label parent.
    void ApplyVisibility(bool on);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float timer_ = 0;  // real seconds since the last refresh
    int frames_ = 0;
};
