// SprintController: the timed sprint button. A press starts a sprint of `sprintDuration` seconds of
// game time (the speed applier gets the sprint boost), then a cooldown of `cooldownDuration`
// seconds of real time with a radial fill and a countdown of whole seconds on the button. Presses
// during either are ignored. Without a speed applier the sprint changes no speed but still runs.
// Switching the controller's object off stops its task: a sprint under way ends there (boost back
// to 1) and its cooldown begins; a cooldown goes on counting real time while off and resumes when
// the object is on again, so the button is never left dead.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SprintController : public engine::Behaviour {
public:
    float sprintDuration = 2.0f;     // seconds of game time
    float cooldownDuration = 60.0f;  // seconds of real time
    float sprintMultiplier = 1.6f;
    engine::Ref<engine::Button> sprintButton;
    engine::Ref<engine::Image> cooldownCircle;  // a filled image
    engine::Ref<engine::Text> countdownText;
    bool isSprinting = false;
    bool isCooling = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSprintButton();
    // Fill of the cooldown circle (clamped to 0..1), whether the button can be pressed, and the
    // countdown label (shown only while the button is disabled and the label is not empty).
    void SetCooldownUI(float fill01, bool buttonEnabled, std::string_view label);

    engine::Task CoSprint();
    engine::Task CoCooldown();

private:
    // The sprint or cooldown has lost its task (the object was switched off): end the sprint and
    // note when the time off began.
    void SettleStoppedTask();
    engine::Task CoCountDown();

    engine::Subscription buttonClick_;
    engine::TaskHandle task_;
    float cooldownElapsed_ = 0.0f;  // real seconds into the cooldown
    double offSince_ = -1.0;        // real time the cooldown's task stopped; < 0 while it runs
};
