#include "foundation/UI/AnimatedButtonHighlighter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ENGINE_COMPONENT(AnimatedButtonHighlighter) {
    type.Field("redHighlight", &AnimatedButtonHighlighter::redHighlight);
    type.Field("buttons", &AnimatedButtonHighlighter::buttons);
    type.Field("duration", &AnimatedButtonHighlighter::duration);
    type.Field("padding", &AnimatedButtonHighlighter::padding);
    type.Operation("SelectButton", &AnimatedButtonHighlighter::UI_SelectButton);
}

void AnimatedButtonHighlighter::Start() {
    if (!redHighlight || buttons.empty()) {
        Log::Error("[Highlighter] Atamalar eksik.");
        return;
    }
    Ref<AnimatedButtonHighlighter> self(this);
    for (const Ref<Button>& b : buttons) {
        Button* button = b.Get();
        if (!button) continue;
        Ref<Button> target(button);
        clicks_.push_back(button->onClick.AddListener([self, target] {
            if (self && target) self->SelectButton(target.Get(), false);
        }));
    }
    SelectButton(buttons.front().Get(), true);
}

void AnimatedButtonHighlighter::SelectButton(Button* btn, bool instant) {
    RectTransform* frame = redHighlight.Get();
    RectTransform* target = btn ? RectTransform::Find(btn->gameObject()) : nullptr;
    if (!frame || !target) return;
    if (frame->transform().parent() != target->transform().parent())
        if (RectTransform* parent = target->parentRect()) frame->SetParent(parent, true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
    const Vec2 size = target->rect().size() + Vec2(2.0f * padding);
    const Vec2 position = target->anchoredPosition;
    const int index = std::max(target->transform().GetSiblingIndex() - 1, 0);
    // An instant move also ends a glide in progress, which would otherwise pull the frame away again.
    if (running_) StopTask(running_);
    running_ = {};
    if (instant) {
        frame->sizeDelta = size;
        frame->anchoredPosition = position;
        frame->transform().SetSiblingIndex(index);
        return;
    }
    running_ = StartTask(CoMove(position, size, index));
}

Task AnimatedButtonHighlighter::CoMove(Vec2 position, Vec2 size, int siblingIndex) {
    RectTransform* frame = redHighlight.Get();
    if (!frame) co_return;
    frame->transform().SetSiblingIndex(siblingIndex);
    const Vec2 fromPosition = frame->anchoredPosition;
    const Vec2 fromSize = frame->sizeDelta;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::unscaledDeltaTime();
        const float k = math::SmoothStep(0.0f, 1.0f, math::Clamp01(elapsed / duration));
        frame = redHighlight.Get();
        if (!frame) co_return;
        frame->anchoredPosition = fromPosition + (position - fromPosition) * k;
        frame->sizeDelta = fromSize + (size - fromSize) * k;
        co_await NextFrame();
    }
    if ((frame = redHighlight.Get())) {
        frame->anchoredPosition = position;
        frame->sizeDelta = size;
    }
    running_ = {};
}
