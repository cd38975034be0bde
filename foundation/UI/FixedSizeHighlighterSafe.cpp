/*
 * Moves one frame between buttons. Awake turns off the frame's own hits and puts it behind its
 * siblings, Start subscribes to each live button's click and jumps to the first, and later clicks
 * go through Select to a CoMove glide. running_ holds the glide in progress, which the next Select
 * stops before it sets a new position.
 */
#include "foundation/UI/FixedSizeHighlighterSafe.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ENGINE_COMPONENT(FixedSizeHighlighterSafe) {
    type.Field("redHighlight", &FixedSizeHighlighterSafe::redHighlight);
    type.Field("buttons", &FixedSizeHighlighterSafe::buttons);
    type.Field("duration", &FixedSizeHighlighterSafe::duration);
}

void FixedSizeHighlighterSafe::FrameIgnoresPointers() {
    if (RectTransform* frame = redHighlight.Get())
        if (Image* image = frame->gameObject().GetComponent<Image>()) image->raycastTarget = false;
}

void FixedSizeHighlighterSafe::Awake() {
    FrameIgnoresPointers();
    if (RectTransform* frame = redHighlight.Get()) frame->transform().SetAsFirstSibling();
}

void FixedSizeHighlighterSafe::Start() {
    if (!redHighlight || buttons.empty()) return;
    Ref<FixedSizeHighlighterSafe> self(this);
    for (const Ref<Button>& b : buttons) {
        Button* button = b.Get();
        if (!button) continue;
        Ref<Button> target(button);
        clicks_.push_back(button->onClick.AddListener([self, target] {
            if (self && target) self->Select(RectTransform::Find(target->gameObject()), false);
        }));
    }
    // An empty first entry leaves the frame where it is; later buttons are not tried.
    if (Button* first = buttons.front().Get()) Select(RectTransform::Find(first->gameObject()), true);
}

void FixedSizeHighlighterSafe::Select(RectTransform* target, bool instant) {
    RectTransform* frame = redHighlight.Get();
    if (!frame || !target) return;
    FrameIgnoresPointers();
    if (frame->transform().parent() != target->transform().parent())
        if (RectTransform* parent = target->parentRect()) frame->SetParent(parent, false);
    // Right behind the button: drawn just before it. A frame that comes after the button takes the
    // button's index; one that comes before it takes the index before the button's, since taking
    // the button's own index from there would put the frame on top of the button.
    const int buttonIndex = target->transform().GetSiblingIndex();
    // Both indices are read after the move to the button's parent, which can change them. With the
    // button at 3, a frame at 1 goes to 2: leaving 1 shifts the button to 2, and inserting at 2
    // puts it back to 3. A frame at 5 goes to 3 and pushes the button to 4.
    const int frameIndex = frame->transform().GetSiblingIndex();
    frame->transform().SetSiblingIndex(frameIndex < buttonIndex ? buttonIndex - 1 : buttonIndex);
    if (running_) StopTask(running_);
    running_ = {};
    if (instant) {
        frame->anchoredPosition = target->anchoredPosition;
        return;
    }
    running_ = StartTask(CoMove(target->anchoredPosition));
}

Task FixedSizeHighlighterSafe::CoMove(Vec2 position) {
    RectTransform* frame = redHighlight.Get();
    if (!frame) co_return;
    const Vec2 from = frame->anchoredPosition;
    // The floor keeps the divisor above zero, so a zero duration still gives a very short glide.
    const float d = std::max(duration, 0.01f);
    float elapsed = 0;
    while (elapsed < d) {
        elapsed += Time::unscaledDeltaTime();
        // Halfway through, k is 0.5; at a quarter of the time it is only about 0.156, which makes
        // the start slow.
        const float k = math::SmoothStep(0.0f, 1.0f, math::Clamp01(elapsed / d));
        if (!(frame = redHighlight.Get())) co_return;
        frame->anchoredPosition = from + (position - from) * k;
        co_await NextFrame();
    }
    if ((frame = redHighlight.Get())) frame->anchoredPosition = position;
    running_ = {};
}
