// HintPromptUI: the panel that slides in from the left asking whether to watch an ad for a hint,
// with a watch button and a skip button; either button calls its callback and slides the panel out.
// Slides run on real time.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class RectTransform;
class Text;
class Button;
}  // namespace engine

class HintPromptUI : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> skipButton;
    float hiddenLeftX = -1200;
    float visibleX = 40;
    float slideDuration = 0.35f;  // seconds of real time

    void Show(const std::string& msg, std::function<void()> onWatchAd, std::function<void()> onSkipPressed);
    void Hide();
    void OnWatchPressed();
    void OnSkipPressed();

    void Awake() override;

private:
    void SlideTo(float x);

    std::function<void()> onWatch_;
    std::function<void()> onSkip_;
    engine::TaskHandle slide_;
    float baseY_ = 0;
    engine::Subscription watchClick_;
    engine::Subscription skipClick_;
};
