// UIFancyPanel: a menu or overlay panel that fades, scales and slides between a hidden state and
// its designed visible state. Animations run on real time by default, so panels animate while the
// game is paused. A hidden panel's object is inactive; a shown one blocks input and is interactable
// (each only when its toggle setting is on). Buttons and the panel registry (UIManager) call it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace UIEffects {

class UIFancyPanel : public engine::Behaviour {
public:
    enum class TransitionPreset : int32_t {
        Fade = 0,
        Scale = 1,
        FadeScale = 2,
        SlideFromLeft = 3,
        SlideFromRight = 4,
        SlideFromTop = 5,
        SlideFromBottom = 6,
        SlideFade = 7,
        SlideFadeScale = 8
    };

    TransitionPreset preset = TransitionPreset::FadeScale;
    float inDuration = 0.24f;     // seconds (at least 0.0001 is used)
    float outDuration = 0.2f;     // seconds (at least 0.0001 is used)
    bool useUnscaledTime = true;  // real time; false: game time, which stands still at time scale 0
    engine::AnimationCurve inCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve outCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float startAlpha = 0;
    float endAlpha = 1;
    engine::Vec3 startScale{0.95f, 0.95f, 1.0f};
    engine::Vec3 endScale{1.0f, 1.0f, 1.0f};
    float slideOffset = 120;  // canvas units
    bool toggleRaycasts = true;
    bool toggleInteractable = true;
    engine::EventList<> onShown;
    engine::EventList<> onHidden;

    // Activates the object when needed and animates in (or jumps there when instant).
    void Show(bool instant = false);
    // Animates out and then deactivates the object; a panel whose object is inactive is left alone.
    void Hide(bool instant = false);
    void Toggle();
    // For designer event lists (operations take at most one argument).
    void UI_Show() { Show(false); }
    void UI_ShowInstant() { Show(true); }
    void UI_Hide() { Hide(false); }
    void UI_HideInstant() { Hide(true); }
    // True from the start of a show to the start of a hide.
    bool IsShown() const { return isShown_; }

    bool AnimatesAlpha() const;
    bool AnimatesScale() const;
    // The hidden state's offset from the designed position.
    engine::Vec2 HiddenOffset() const;

    void Awake() override;

private:
    engine::Task CoShow(bool instant, uint64_t serial);
    engine::Task CoHide(bool instant, uint64_t serial);
    void ApplyHidden();
    void ApplyVisible();
    void SetInput(bool on);
    void Apply(engine::Vec2 position, engine::Vec3 scale, float alpha);
    float StepSeconds() const;
    void StopRunning();

    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Vec2 defaultAnchoredPos_{0.0f};
    engine::TaskHandle running_;
    uint64_t serial_ = 0;  // which animation is the current one
    bool isShown_ = false;
};

}  // namespace UIEffects

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<UIEffects::UIFancyPanel::TransitionPreset> {
    static const std::vector<std::pair<std::string, UIEffects::UIFancyPanel::TransitionPreset>>& Get();
};
}  // namespace engine
