/*
 * Shows a progress value as the fill of an image. Awake finds the image and sets it up, and from
 * then on Update alone moves the fill toward `targetProgress`. SetProgress01, the auto play task
 * and outside code only write that target. While auto play runs it rewrites the target every
 * frame, so other values written meanwhile do not last. `velocity_` carries the smoothing speed
 * from one frame to the next.
 */
#include "run/Loading/UILoadingFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

using namespace engine;

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new fill style needs an entry here and a case in Awake.
const std::vector<std::pair<std::string, UILoadingFill::FillStyle>>&
EnumNames<UILoadingFill::FillStyle>::Get() {
    static const std::vector<std::pair<std::string, UILoadingFill::FillStyle>> names = {
        {"Horizontal", UILoadingFill::FillStyle::Horizontal},
        {"Vertical", UILoadingFill::FillStyle::Vertical},
        {"Radial360", UILoadingFill::FillStyle::Radial360}};
    return names;
}

ENGINE_COMPONENT(UILoadingFill) {
    type.Field("redFilledImage", &UILoadingFill::redFilledImage);
    type.Field("targetProgress", &UILoadingFill::targetProgress);
    type.Field("fillStyle", &UILoadingFill::fillStyle);
    type.Field("horizontalOrigin", &UILoadingFill::horizontalOrigin);
    type.Field("verticalOrigin", &UILoadingFill::verticalOrigin);
    type.Field("radialOrigin", &UILoadingFill::radialOrigin);
    type.Field("radialClockwise", &UILoadingFill::radialClockwise);
    type.Field("smooth", &UILoadingFill::smooth);
    type.Field("smoothTime", &UILoadingFill::smoothTime);
    type.Field("autoPlayOnEnable", &UILoadingFill::autoPlayOnEnable);
    type.Field("autoDuration", &UILoadingFill::autoDuration);
    type.Field("autoDelay", &UILoadingFill::autoDelay);
    type.Field("autoResetOnEnable", &UILoadingFill::autoResetOnEnable);
    type.Operation("SetProgress01", &UILoadingFill::SetProgress01);
    type.Operation("StopAutoPlay", &UILoadingFill::StopAutoPlay);
}

namespace {
// Matches names among direct children only, but looks for the image in the whole subtree of the
// match. The first child with the name decides: if it holds no image the result is null, even if a
// later child has the same name.
Image* FirstImageUnder(GameObject& go, const char* childName) {
    for (Transform* child : go.transform().children()) {
        if (child->gameObject().name() == childName)
            return child->gameObject().GetComponentInChildren<Image>(true);
    }
    return nullptr;
}
}  // namespace

void UILoadingFill::Awake() {
    // An assigned image wins. The named children are tried before the general search, which could
    // otherwise settle on some other image, such as a background, that comes first.
    if (!redFilledImage) {
        Image* image = GetComponent<Image>();
        if (!image) image = FirstImageUnder(gameObject(), "FG");
        if (!image) image = FirstImageUnder(gameObject(), "Foreground");
        if (!image) image = GetComponentInChildren<Image>(true);
        redFilledImage = image;
    }
    Image* image = redFilledImage.Get();
    if (!image) {
        Log::Warning("[UILoadingFill] redFilledImage atanmadı/bulunamadı.");
        return;
    }
    image->type = Image::Type::Filled;
    // Overwrites the fill settings the image had in the scene. The origin enums are passed on as
    // plain numbers, so their values have to match the image's own numbering for each method.
    switch (fillStyle) {
        case FillStyle::Horizontal:
            image->fillMethod = Image::FillMethod::Horizontal;
            image->fillOrigin = static_cast<int>(horizontalOrigin);
            break;
        case FillStyle::Vertical:
            image->fillMethod = Image::FillMethod::Vertical;
            image->fillOrigin = static_cast<int>(verticalOrigin);
            break;
        case FillStyle::Radial360:
            image->fillMethod = Image::FillMethod::Radial360;
            image->fillOrigin = static_cast<int>(radialOrigin);
            image->fillClockwise = radialClockwise;
            break;
    }
    image->preserveAspect = true;
    image->fillAmount = 0;
}

void UILoadingFill::OnEnable() {
    Image* image = redFilledImage.Get();
    if (!image) return;
    // Happens before auto play starts, because that begins at the current fill. `velocity_` is
    // cleared too, so speed left from the last use does not push the first step.
    if (autoResetOnEnable) {
        image->fillAmount = 0;
        targetProgress = 0;
        velocity_ = 0;
    }
    if (autoPlayOnEnable) StartAutoPlay(autoDuration, autoDelay);
}

void UILoadingFill::OnDisable() {
    StopAutoPlay();
}

void UILoadingFill::SetProgress01(float value) {
    targetProgress = std::clamp(value, 0.0f, 1.0f);
}

bool UILoadingFill::IsComplete() const {
    const Image* image = redFilledImage.Get();
    // Smoothing closes in on the target in ever smaller steps, so waiting for exactly 1 could hold
    // up a caller such as SceneLoaderGame.
    return !image || image->fillAmount >= 0.999f;
}

void UILoadingFill::Update() {
    Image* image = redFilledImage.Get();
    if (!image) return;
    // Clamped here as well, because `targetProgress` is public and can be set without
    // SetProgress01.
    const float target = std::clamp(targetProgress, 0.0f, 1.0f);
    if (!smooth) {
        image->fillAmount = target;
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // A frame in which no time passed leaves the fill and `velocity_` as they are.
    if (dt <= 0) return;
    image->fillAmount = math::SmoothDamp(image->fillAmount, target, velocity_, smoothTime, dt);
}

void UILoadingFill::StartAutoPlay(float duration, float delay) {
    // The lower bound keeps CoAutoPlay from dividing by zero. Both values are stored in the public
    // fields, so the next OnEnable reuses them.
    autoDuration = std::max(0.0001f, duration);
    autoDelay = std::max(0.0f, delay);
    // Two auto play tasks would both write the target.
    StopAutoPlay();
    autoPlay_ = StartTask(CoAutoPlay());
}

void UILoadingFill::StopAutoPlay() {
    StopTask(autoPlay_);
    autoPlay_ = {};
}

Task UILoadingFill::CoAutoPlay() {
    if (autoDelay > 0) co_await WaitSecondsRealtime(autoDelay);
    // Read after the delay, so a fill that changed during it is taken into account.
    const Image* image = redFilledImage.Get();
    const float start = image ? image->fillAmount : 0.0f;
    float elapsed = 0;
    while (elapsed < autoDuration) {
        elapsed += Time::unscaledDeltaTime();
        // Runs from the starting fill to 1: from 0.2, after 0.6 of 1.2 seconds, the target is 0.2
        // + 0.8 * 0.5 = 0.6.
        targetProgress =
            std::clamp(start + (1.0f - start) * std::clamp(elapsed / autoDuration, 0.0f, 1.0f), 0.0f, 1.0f);
        co_await NextFrame();
    }
    targetProgress = 1;
}
