/*
 * Drives a panel between a hidden and a visible pose made of position, scale and alpha. Show and
 * Hide stop the animation in progress, take a new serial_ and start CoShow or CoHide, which write
 * each step through Apply, settle on the exact end pose and then call the listeners. Awake must
 * have run first, as it records the designed position and the rect and group the rest works on.
 * The preset decides which of the three parts move.
 */
#include "foundation/UI/UIFancyPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace UIEffects {

using Preset = UIFancyPanel::TransitionPreset;

}  // namespace UIEffects

// A preset added to the enum needs a row here too, or it has no name. The function is defined
// between the two UIEffects blocks because a specialisation must sit in a namespace that encloses
// its template.
const std::vector<std::pair<std::string, UIEffects::Preset>>& engine::EnumNames<UIEffects::Preset>::Get() {
    using P = UIEffects::Preset;
    static const std::vector<std::pair<std::string, P>> names = {{"Fade", P::Fade},
                                                                 {"Scale", P::Scale},
                                                                 {"FadeScale", P::FadeScale},
                                                                 {"SlideFromLeft", P::SlideFromLeft},
                                                                 {"SlideFromRight", P::SlideFromRight},
                                                                 {"SlideFromTop", P::SlideFromTop},
                                                                 {"SlideFromBottom", P::SlideFromBottom},
                                                                 {"SlideFade", P::SlideFade},
                                                                 {"SlideFadeScale", P::SlideFadeScale}};
    return names;
}

namespace UIEffects {

ENGINE_COMPONENT(UIFancyPanel) {
    type.Field("preset", &UIFancyPanel::preset);
    type.Field("inDuration", &UIFancyPanel::inDuration);
    type.Field("outDuration", &UIFancyPanel::outDuration);
    type.Field("useUnscaledTime", &UIFancyPanel::useUnscaledTime);
    type.Field("inCurve", &UIFancyPanel::inCurve);
    type.Field("outCurve", &UIFancyPanel::outCurve);
    type.Field("startAlpha", &UIFancyPanel::startAlpha);
    type.Field("endAlpha", &UIFancyPanel::endAlpha);
    type.Field("startScale", &UIFancyPanel::startScale);
    type.Field("endScale", &UIFancyPanel::endScale);
    type.Field("slideOffset", &UIFancyPanel::slideOffset);
    type.Field("toggleRaycasts", &UIFancyPanel::toggleRaycasts);
    type.Field("toggleInteractable", &UIFancyPanel::toggleInteractable);
    type.Field("onShown", &UIFancyPanel::onShown);
    type.Field("onHidden", &UIFancyPanel::onHidden);
    type.Operation("Show", &UIFancyPanel::UI_Show);
    type.Operation("ShowInstant", &UIFancyPanel::UI_ShowInstant);
    type.Operation("Hide", &UIFancyPanel::UI_Hide);
    type.Operation("HideInstant", &UIFancyPanel::UI_HideInstant);
    type.Operation("Toggle", &UIFancyPanel::Toggle);
}

bool UIFancyPanel::AnimatesAlpha() const {
    return preset == Preset::Fade || preset == Preset::FadeScale || preset == Preset::SlideFade ||
           preset == Preset::SlideFadeScale;
}

bool UIFancyPanel::AnimatesScale() const {
    return preset == Preset::Scale || preset == Preset::FadeScale || preset == Preset::SlideFadeScale;
}

// With slideOffset 120, SlideFromLeft gives (-120, 0) and SlideFromTop (0, 120). SlideFade and
// SlideFadeScale come from the left; the presets without a slide get zero and stay in place.
Vec2 UIFancyPanel::HiddenOffset() const {
    switch (preset) {
        case Preset::SlideFromLeft:
        case Preset::SlideFade:
        case Preset::SlideFadeScale:
            return {-slideOffset, 0};
        case Preset::SlideFromRight:
            return {slideOffset, 0};
        case Preset::SlideFromTop:
            return {0, slideOffset};
        case Preset::SlideFromBottom:
            return {0, -slideOffset};
        default:
            return {0, 0};
    }
}

void UIFancyPanel::Awake() {
    rect_ = RectTransform::Of(gameObject());
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject().AddComponent<CanvasGroup>();
    group_ = group;
    // Noted before ApplyHidden shifts the panel: a panel designed at x = 50 that slides from the
    // left by 120 would otherwise remember -70 as its place.
    defaultAnchoredPos_ = rect_->anchoredPosition;
    ApplyHidden();
}

float UIFancyPanel::StepSeconds() const {
    return useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void UIFancyPanel::Apply(Vec2 position, Vec3 scale, float alpha) {
    if (RectTransform* rt = rect_.Get()) rt->anchoredPosition = position;
    transform().SetLocalScale(scale);
    if (CanvasGroup* g = group_.Get()) g->alpha = alpha;
}

// A toggle setting that is off leaves its group value untouched, rather than forcing it to true or
// false.
void UIFancyPanel::SetInput(bool on) {
    CanvasGroup* g = group_.Get();
    if (!g) return;
    if (toggleRaycasts) g->blocksRaycasts = on;
    if (toggleInteractable) g->interactable = on;
}

void UIFancyPanel::ApplyHidden() {
    // The hidden pose uses endScale; startScale is only where a show begins.
    Apply(defaultAnchoredPos_ + HiddenOffset(), endScale, AnimatesAlpha() ? startAlpha : 1.0f);
    SetInput(false);
}

void UIFancyPanel::ApplyVisible() {
    Apply(defaultAnchoredPos_, endScale, AnimatesAlpha() ? endAlpha : 1.0f);
    SetInput(true);
}

void UIFancyPanel::StopRunning() {
    if (running_) StopTask(running_);
    running_ = {};
}

void UIFancyPanel::Show(bool instant) {
    // Activating a panel that was inactive since the scene loaded wakes it (Awake notes its design).
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    if (!rect_) return;  // still asleep: a parent is inactive
    StopRunning();
    // Tells the coroutines whether they are still current. If the hide numbered 5 calls a listener
    // that shows the panel, serial_ becomes 6, and the hide then leaves running_ and the object
    // alone.
    const uint64_t serial = ++serial_;
    const TaskHandle h = StartTask(CoShow(instant, serial));
    // Listeners run inside the first step may have started a newer animation already.
    if (serial_ == serial) running_ = h;
}

void UIFancyPanel::Hide(bool instant) {
    // An empty rect_ means that Awake has not run, so there is no designed position to work from.
    if (!rect_ || !gameObject().activeInHierarchy()) return;
    StopRunning();
    const uint64_t serial = ++serial_;
    const TaskHandle h = StartTask(CoHide(instant, serial));
    if (serial_ == serial) running_ = h;
}

void UIFancyPanel::Toggle() {
    if (isShown_) {
        Hide(false);
    } else {
        Show(false);
    }
}

Task UIFancyPanel::CoShow(bool instant, uint64_t serial) {
    isShown_ = true;
    const Vec2 fromPos = defaultAnchoredPos_ + HiddenOffset();
    const Vec3 fromScale = AnimatesScale() ? startScale : endScale;
    const float fromAlpha = AnimatesAlpha() ? startAlpha : 1.0f;
    const float toAlpha = AnimatesAlpha() ? endAlpha : 1.0f;
    // A show begins at the hidden pose even when it interrupts a hide.
    Apply(fromPos, fromScale, fromAlpha);
    // Input is on from the first step, so the panel can be used while it animates in.
    SetInput(true);
    if (!instant) {
        const float d = std::max(inDuration, 0.0001f);
        float t = 0;
        do {
            // t is the share of the duration done: with 0.24 s and frames of 0.06 s it goes 0.25,
            // 0.5, 0.75, 1. The loop's test comes last, so at least one step is applied.
            t += StepSeconds() / d;
            const float k = inCurve.Evaluate(math::Clamp01(t));
            Apply(fromPos + (defaultAnchoredPos_ - fromPos) * k, fromScale + (endScale - fromScale) * k,
                  fromAlpha + (toAlpha - fromAlpha) * k);
            co_await NextFrame();
        } while (t < 1.0f);
    }
    // Sets the exact end values, whatever the curve gives at 1; an instant show comes straight
    // here.
    ApplyVisible();
    onShown.Invoke();
    if (serial_ == serial) running_ = {};
}

Task UIFancyPanel::CoHide(bool instant, uint64_t serial) {
    isShown_ = false;
    const Vec2 hiddenPos = defaultAnchoredPos_ + HiddenOffset();
    const float hiddenAlpha = AnimatesAlpha() ? startAlpha : 1.0f;
    if (!instant) {
        const float d = std::max(outDuration, 0.0001f);
        float t = 0;
        // Starts from the present pose, so a hide that interrupts a show does not jump.
        const Vec2 fromPos = rect_ ? rect_->anchoredPosition : hiddenPos;
        const Vec3 fromScale = transform().localScale();
        const float fromAlpha = group_ ? group_->alpha : hiddenAlpha;
        do {
            t += StepSeconds() / d;
            const float k = outCurve.Evaluate(math::Clamp01(t));
            Apply(fromPos + (hiddenPos - fromPos) * k, fromScale + (endScale - fromScale) * k,
                  fromAlpha + (hiddenAlpha - fromAlpha) * k);
            co_await NextFrame();
        } while (t < 1.0f);
    }
    ApplyHidden();
    // Listeners run before the object is switched off.
    onHidden.Invoke();
    // A listener that showed the panel again has started a newer animation: leave the object on.
    if (serial_ != serial) co_return;
    running_ = {};
    gameObject().SetActive(false);
}

}  // namespace UIEffects
