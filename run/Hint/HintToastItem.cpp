/*
 * Plays one toast as a single task and reports its end to the owner through a callback. Show
 * stores the callback and starts CoShow, which fades in, holds and fades out. The end is reported
 * by one of two routes: a finished sequence sets `hiddenPending_` and the next Update calls
 * Hidden, while ForceHide calls Hidden at once. The object can be shown again afterwards, so Show
 * first clears whatever an earlier run left behind.
 */
#include "run/Hint/HintToastItem.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/Quest/UISlide.h"

using namespace engine;

ENGINE_COMPONENT(HintToastItem) {
    type.Field("cg", &HintToastItem::cg);
    type.Field("text", &HintToastItem::text);
    type.Field("icon", &HintToastItem::icon);
    type.Field("hintSprite", &HintToastItem::hintSprite);
    type.Field("fadeIn", &HintToastItem::fadeIn);
    type.Field("hold", &HintToastItem::hold);
    type.Field("fadeOut", &HintToastItem::fadeOut);
    type.Field("hiddenOffset", &HintToastItem::hiddenOffset);
    type.Field("shownOffset", &HintToastItem::shownOffset);
}

void HintToastItem::Awake() {
    rt_ = RectTransform::Of(gameObject());
    if (!cg) cg = gameObject().GetComponent<CanvasGroup>();
    // Invisible until a show fades it in.
    if (CanvasGroup* g = cg.Get()) g->alpha = 0;
}

void HintToastItem::Show(const std::string& msg, float holdSeconds,
                         std::function<void(HintToastItem&)> onHiddenCb) {
    onHidden_ = std::move(onHiddenCb);
    hold = holdSeconds;
    if (Text* t = text.Get()) {
        // Needed for the bold tag in the prefix; markup inside the hint is interpreted as well.
        t->supportRichText = true;
        t->text = "<b>İpucu:</b> " + msg;
    }
    if (Image* i = icon.Get(); i && hintSprite) i->sprite = hintSprite;
    StopTask(seq_);
    // A flag left from the previous show would make the next Update hand the item back while the
    // new toast is still starting.
    hiddenPending_ = false;
    seq_ = StartTask(CoShow());
}

// Skips the fade-out and runs the callback before returning. HintToastUI::CullOverflow relies on
// that to see its list shrink.
void HintToastItem::ForceHide() {
    StopTask(seq_);
    hiddenPending_ = false;
    if (CanvasGroup* g = cg.Get()) g->alpha = 0;
    Hidden();
}

void HintToastItem::Hidden() {
    // Handed back once per show.
    std::function<void(HintToastItem&)> cb = std::move(onHidden_);
    // Emptied before the call, so a callback that shows this item again keeps the new callback it
    // sets.
    onHidden_ = nullptr;
    if (cb) cb(*this);
}

Task HintToastItem::CoShow() {
    RectTransform* rt = rt_.Get();
    // Both offsets are relative to the position found here, so the stack has to place the item
    // before calling Show.
    const Vec2 base = rt ? rt->anchoredPosition : Vec2{0, 0};
    const Vec2 from = base + hiddenOffset;
    const Vec2 to = base + shownOffset;
    float t = 0;
    while (t < fadeIn) {
        t += Time::unscaledDeltaTime();
        // Alpha rises linearly while the position is eased. With `fadeIn` 0.2, t = 0.05 gives
        // 0.25, and a last step to 0.21 is clamped to 1.
        const float a = std::clamp(fadeIn > 0 ? t / fadeIn : 1.0f, 0.0f, 1.0f);
        if (CanvasGroup* g = cg.Get()) g->alpha = a;
        // References are looked up again after each wait, as their objects may have gone between
        // frames.
        if (RectTransform* r = rt_.Get()) r->anchoredPosition = from + (to - from) * SmoothStep01(a);
        co_await NextFrame();
    }
    // Sets the exact end state, also when `fadeIn` is 0 and the loop never ran.
    if (CanvasGroup* g = cg.Get()) g->alpha = 1;
    if (RectTransform* r = rt_.Get()) r->anchoredPosition = to;
    co_await WaitSecondsRealtime(hold);
    t = 0;
    while (t < fadeOut) {
        t += Time::unscaledDeltaTime();
        // Only alpha changes on the way out: with `fadeOut` 0.25, t = 0.1 gives 0.6.
        if (CanvasGroup* g = cg.Get())
            g->alpha = 1 - std::clamp(fadeOut > 0 ? t / fadeOut : 1.0f, 0.0f, 1.0f);
        co_await NextFrame();
    }
    if (CanvasGroup* g = cg.Get()) g->alpha = 0;
    // Handed back from Update: the stack switches this object off, which must not happen from
    // inside the sequence it would stop.
    hiddenPending_ = true;
}

void HintToastItem::Update() {
    if (!hiddenPending_) return;
    hiddenPending_ = false;
    Hidden();
}
