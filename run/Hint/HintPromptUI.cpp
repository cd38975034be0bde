/*
 * Drives a panel between a hidden and a visible x, and gives each offer's two callbacks to the two
 * buttons. Show stores the callbacks, puts the panel back at the hidden x and slides it in. A
 * press takes its callback out, clears both, calls it and then hides the panel. Slides all start
 * in SlideTo, which keeps one running at a time.
 */
#include "run/Hint/HintPromptUI.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/Quest/UISlide.h"

using namespace engine;

ENGINE_COMPONENT(HintPromptUI) {
    type.Field("panel", &HintPromptUI::panel);
    type.Field("messageText", &HintPromptUI::messageText);
    type.Field("watchAdButton", &HintPromptUI::watchAdButton);
    type.Field("skipButton", &HintPromptUI::skipButton);
    type.Field("hiddenLeftX", &HintPromptUI::hiddenLeftX);
    type.Field("visibleX", &HintPromptUI::visibleX);
    type.Field("slideDuration", &HintPromptUI::slideDuration);
    type.Operation("Hide", &HintPromptUI::Hide);
    type.Operation("OnWatchPressed", &HintPromptUI::OnWatchPressed);
    type.Operation("OnSkipPressed", &HintPromptUI::OnSkipPressed);
}

void HintPromptUI::Awake() {
    if (RectTransform* rt = panel.Get()) {
        // Slides change x only; y stays where the layout put the panel.
        baseY_ = rt->anchoredPosition.y;
        rt->anchoredPosition = {hiddenLeftX, baseY_};
    }
    if (Button* b = watchAdButton.Get()) watchClick_ = b->onClick.AddListener([this] { OnWatchPressed(); });
    if (Button* b = skipButton.Get()) skipClick_ = b->onClick.AddListener([this] { OnSkipPressed(); });
}

void HintPromptUI::Show(const std::string& msg, std::function<void()> onWatchAd,
                        std::function<void()> onSkipPressed) {
    onWatch_ = std::move(onWatchAd);
    onSkip_ = std::move(onSkipPressed);
    if (Text* t = messageText.Get()) t->text = msg;
    RectTransform* rt = panel.Get();
    // The callbacks are already stored here, so the buttons answer even without a panel.
    if (!rt) return;
    baseY_ = rt->anchoredPosition.y;
    // Each Show starts from the hidden side, even if the panel is still in view: with the defaults
    // it runs from -1200 to 40 in 0.35 seconds.
    rt->anchoredPosition = {hiddenLeftX, baseY_};
    SlideTo(visibleX);
}

void HintPromptUI::Hide() {
    if (panel) SlideTo(hiddenLeftX);
}

// Needs a panel, which Show and Hide check before calling. The slide starts from the current
// position, so a Hide halfway through the entry turns back from there.
void HintPromptUI::SlideTo(float x) {
    // Two running slides would both write the panel's position.
    StopTask(slide_);
    RectTransform* rt = panel.Get();
    slide_ = StartTask(SlideAnchored(panel, rt->anchoredPosition, {x, baseY_}, slideDuration));
}

void HintPromptUI::OnWatchPressed() {
    // The offer is used once: a second press of the same offer does nothing.
    std::function<void()> cb = std::move(onWatch_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. Clearing
    // the skip callback too makes the other button do nothing while the panel slides out.
    onWatch_ = nullptr;
    onSkip_ = nullptr;
    if (cb) cb();
    Hide();
}

void HintPromptUI::OnSkipPressed() {
    std::function<void()> cb = std::move(onSkip_);
    onWatch_ = nullptr;
    onSkip_ = nullptr;
    if (cb) cb();
    Hide();
}
