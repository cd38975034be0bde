/*
 * Runs the whole show sequence as one task whose handle, co_, says whether a run is in progress.
 * Show and HideNow both stop that task before they touch anything else, so two fades do not write
 * to the same canvas group. Hidden here means alpha zero with input off; the object itself stays
 * active.
 */
#include "meta/Shop/InsufficientFundsPromptUI.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_COMPONENT(InsufficientFundsPromptUI) {
    type.Field("cg", &InsufficientFundsPromptUI::cg);
    type.Field("messageText", &InsufficientFundsPromptUI::messageText);
    type.Field("closeButton", &InsufficientFundsPromptUI::closeButton);
    type.Field("fade", &InsufficientFundsPromptUI::fade);
    type.Field("showSeconds", &InsufficientFundsPromptUI::showSeconds);
    type.Operation("HideNow", &InsufficientFundsPromptUI::HideNow);
}

namespace {
void SetHidden(CanvasGroup& group) {
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
}
}  // namespace

void InsufficientFundsPromptUI::Awake() {
    if (!cg) cg = gameObject().GetComponent<CanvasGroup>();
    if (CanvasGroup* group = cg.Get()) SetHidden(*group);
    if (Button* button = closeButton.Get()) closeClicks_ = button->onClick.AddListener([this] { HideNow(); });
}

void InsufficientFundsPromptUI::Show(const std::string& msg) {
    if (Text* text = messageText.Get()) text->text = msg;
    if (co_) StopTask(co_);
    co_ = {};
    co_ = StartTask(CoShow());
}

void InsufficientFundsPromptUI::HideNow() {
    if (co_) StopTask(co_);
    co_ = {};
    if (CanvasGroup* group = cg.Get()) SetHidden(*group);
}

Task InsufficientFundsPromptUI::CoShow() {
    if (CanvasGroup* group = cg.Get()) {
        // Input goes on before the first visible frame, so the close button already works during
        // the fade-in.
        group->blocksRaycasts = true;
        group->interactable = true;
        group->alpha = 0.0f;
        // With fade 0.2 and frames of 0.1 s, alpha goes 0, 0.5, and then 1 from the line after the
        // loop. A fade of zero skips the loop, so t / fade is not evaluated. The group is fetched
        // again on each pass because it may be destroyed while the task waits.
        for (float t = 0; t < fade; t += Time::unscaledDeltaTime()) {
            if (CanvasGroup* g = cg.Get()) g->alpha = std::clamp(t / fade, 0.0f, 1.0f);
            co_await NextFrame();
        }
        if (CanvasGroup* g = cg.Get()) g->alpha = 1.0f;
    }
    co_await WaitSecondsRealtime(showSeconds);
    if (cg) {
        for (float t = 0; t < fade; t += Time::unscaledDeltaTime()) {
            if (CanvasGroup* g = cg.Get()) g->alpha = 1.0f - std::clamp(t / fade, 0.0f, 1.0f);
            co_await NextFrame();
        }
        if (CanvasGroup* g = cg.Get()) SetHidden(*g);
    }
    // Reached only when the sequence runs to its end; Show and HideNow clear the handle themselves
    // when they cut it short.
    co_ = {};
}
