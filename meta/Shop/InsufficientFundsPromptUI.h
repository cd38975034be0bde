// InsufficientFundsPromptUI: the shop's small "not enough coins" toast. Show fades it in, keeps it
// up, then fades it out, all on real time so a paused game does not freeze it; a new Show restarts
// it from the fade-in, and its close button hides it at once.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class InsufficientFundsPromptUI : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> cg;  // none: the one on this object
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> closeButton;
    float fade = 0.2f;         // seconds of real time, each way
    float showSeconds = 1.5f;  // seconds of real time fully shown

    void Awake() override;

    void Show(const std::string& msg);
    void HideNow();
    bool IsShowing() const { return IsTaskRunning(co_); }

private:
    engine::Task CoShow();
    engine::TaskHandle co_{};
    engine::Subscription closeClicks_;
};
