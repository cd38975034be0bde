/*
 * Averages the frame rate over short windows: Update counts frames and real time until refreshRate
 * is reached, writes text and colour, then starts a new window. Awake finds the label before it
 * applies the stored setting, since ApplyVisibility picks the object to switch from the label.
 */
#include "foundation/UI/FpsCounter.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/UI/FpsSetting.h"

using namespace engine;

ENGINE_COMPONENT(FpsCounter) {
    type.Field("label", &FpsCounter::label);
    type.Field("refreshRate", &FpsCounter::refreshRate);
    type.Field("showMilliseconds", &FpsCounter::showMilliseconds);
    type.Operation("ApplyVisibility", &FpsCounter::ApplyVisibility);
}

void FpsCounter::Awake() {
    if (!label) label = GetComponentInChildren<Text>(true);
    ApplyVisibility(FpsSetting::Enabled());
}

void FpsCounter::OnEnable() {
    // A window cut off by a disable is dropped, not mixed with frames counted later.
    timer_ = 0;
    frames_ = 0;
}

void FpsCounter::Update() {
    ++frames_;
    timer_ += Time::unscaledDeltaTime();
    if (timer_ < refreshRate) return;
    if (Text* t = label.Get()) {
        // 30 frames in 0.5 s give 60 FPS and 16.7 ms, in green. Dividing by the time measured
        // rather than by refreshRate accounts for the overshoot of the last frame.
        const float fps = static_cast<float>(frames_) / timer_;
        if (showMilliseconds) {
            t->text = Format("{0:0.#} FPS\n{1:0.0} ms", fps, 1000.0f / std::max(fps, 0.0001f));
        } else {
            t->text = Format("{0:0.#} FPS", fps);
        }
        if (fps >= 55.0f) {
            t->color = Color(0.6f, 1.0f, 0.6f, 1.0f);
        } else if (fps >= 30.0f) {
            t->color = Color(1.0f, 0.922f, 0.016f, 1.0f);
        } else {
            t->color = Color(1.0f, 0.5f, 0.5f, 1.0f);
        }
    }
    timer_ = 0;
    frames_ = 0;
}

void FpsCounter::ApplyVisibility(bool on) {
    if (Text* t = label.Get()) {
        if (Transform* parent = t->transform().parent()) {
            parent->gameObject().SetActive(on);
            return;
        }
    }
    gameObject().SetActive(on);
}
