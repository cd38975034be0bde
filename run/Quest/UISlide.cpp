/*
 * Moves an element with a coroutine that adds up unscaled frame time, eases the elapsed fraction
 * through SmoothStep01 and writes the position once per frame.
 */
#include "run/Quest/UISlide.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

float SmoothStep01(float a) {
    // The clamp holds a last frame that overshoots the duration at 1; an input of 0.25 gives
    // 0.0625 * 2.5 = 0.15625.
    a = std::clamp(a, 0.0f, 1.0f);
    return a * a * (3.0f - 2.0f * a);
}

Task SlideAnchored(Ref<RectTransform> element, Vec2 from, Vec2 to, float durationSeconds) {
    float t = 0;
    while (true) {
        // Looked up again on each pass because the element may be destroyed while the coroutine
        // waits; the slide then simply ends.
        RectTransform* rt = element.Get();
        if (!rt) co_return;
        if (t >= durationSeconds) {
            rt->anchoredPosition = to;
            co_return;
        }
        t += Time::unscaledDeltaTime();
        const float a = SmoothStep01(durationSeconds > 0 ? t / durationSeconds : 1.0f);
        rt->anchoredPosition = from + (to - from) * a;
        co_await NextFrame();
    }
}
