#include "foundation/UI/ButtonHighlighter.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ENGINE_COMPONENT(ButtonHighlighter) {
    type.Field("redHighlight", &ButtonHighlighter::redHighlight);
    type.Field("buttons", &ButtonHighlighter::buttons);
    type.Operation("OnButtonClicked", &ButtonHighlighter::OnButtonClicked);
}

void ButtonHighlighter::Start() {
    if (!redHighlight || buttons.empty()) return;
    Ref<ButtonHighlighter> self(this);
    for (const Ref<Button>& b : buttons) {
        Button* button = b.Get();
        if (!button) continue;
        Ref<Button> target(button);
        clicks_.push_back(button->onClick.AddListener([self, target] {
            if (self && target) self->OnButtonClicked(target.Get());
        }));
    }
    OnButtonClicked(buttons.front().Get());
}

void ButtonHighlighter::OnButtonClicked(Button* btn) {
    RectTransform* frame = redHighlight.Get();
    RectTransform* target = btn ? RectTransform::Find(btn->gameObject()) : nullptr;
    if (!frame || !target) return;
    if (RectTransform* parent = target->parentRect()) frame->SetParent(parent, true);
    frame->sizeDelta = target->rect().size();
    frame->transform().SetSiblingIndex(std::max(target->transform().GetSiblingIndex() - 1, 0));
    // Pivot onto pivot: both share a parent now.
    if (RectTransform* parent = frame->parentRect()) {
        const Rect area = parent->rect();
        frame->anchoredPosition += target->PivotPositionIn(area) - frame->PivotPositionIn(area);
    }
}
