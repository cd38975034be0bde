/*
 * Moves one frame between UI targets. Start subscribes to the click of each live target and puts
 * the frame on the first; a click leads to SelectTarget, which moves the frame into the target's
 * parent and sibling order and then starts CoMove. running_ holds the current glide, so a new
 * selection can stop it first.
 */
#include "foundation/UI/FixedSizeHighlighter.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ENGINE_COMPONENT(FixedSizeHighlighter) {
    type.Field("redHighlight", &FixedSizeHighlighter::redHighlight);
    type.Field("targets", &FixedSizeHighlighter::targets);
    type.Field("duration", &FixedSizeHighlighter::duration);
}

void FixedSizeHighlighter::Start() {
    if (!redHighlight || targets.empty()) return;
    // The listeners hold Refs and test both, so a click that comes after this component or the
    // target is gone does nothing.
    Ref<FixedSizeHighlighter> self(this);
    for (const Ref<RectTransform>& t : targets) {
        RectTransform* target = t.Get();
        if (!target) continue;
        EventTrigger* trigger = target->gameObject().GetComponent<EventTrigger>();
        if (!trigger) trigger = target->gameObject().AddComponent<EventTrigger>();
        Ref<RectTransform> ref(target);
        clicks_.push_back(trigger->onPointerClick.AddListener([self, ref] {
            if (self && ref) self->SelectTarget(ref.Get(), false);
        }));
    }
    SelectTarget(targets.front().Get(), true);
}

void FixedSizeHighlighter::SelectTarget(RectTransform* target, bool instant) {
    RectTransform* frame = redHighlight.Get();
    if (!frame || !target) return;
    GameObject& go = frame->gameObject();
    if (Image* image = go.GetComponent<Image>()) image->raycastTarget = false;
    CanvasGroup* group = go.GetComponent<CanvasGroup>();
    if (!group) group = go.AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    group->ignoreParentGroups = true;
    // Anchored positions are relative to the parent, so copying the target's only lines up once
    // both share one.
    if (frame->transform().parent() != target->transform().parent())
        if (RectTransform* parent = target->parentRect()) frame->SetParent(parent, false);
    // A target at index 0 would ask for -1; the clamp keeps the frame at 0.
    frame->transform().SetSiblingIndex(std::max(target->transform().GetSiblingIndex() - 1, 0));
    // Two glides at once would both write the frame's position every frame.
    if (running_) StopTask(running_);
    running_ = {};
    if (instant) {
        frame->anchoredPosition = target->anchoredPosition;
        return;
    }
    running_ = StartTask(CoMove(target->anchoredPosition));
}

Task FixedSizeHighlighter::CoMove(Vec2 position) {
    RectTransform* frame = redHighlight.Get();
    if (!frame) co_return;
    const Vec2 from = frame->anchoredPosition;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::unscaledDeltaTime();
        const float k = math::SmoothStep(0.0f, 1.0f, math::Clamp01(elapsed / duration));
        // Looked up again after each wait, as the frame can be destroyed in between.
        if (!(frame = redHighlight.Get())) co_return;
        frame->anchoredPosition = from + (position - from) * k;
        co_await NextFrame();
    }
    if ((frame = redHighlight.Get())) frame->anchoredPosition = position;
    running_ = {};
}
