/*
 * Runs sprint and cooldown as one task, with isSprinting and isCooling telling which phase is
 * active. CoSprint raises the boost, waits, lowers it and goes on into CoCooldown, which resets
 * the clock and hands over to CoCountDown. When the object is switched off, SettleStoppedTask does
 * the closing work the task could not, and OnEnable restarts the countdown where it should stand.
 */
#include "player/Player/SprintController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player/SpeedApplier.h"

using namespace engine;

ENGINE_COMPONENT(SprintController) {
    type.Field("sprintDuration", &SprintController::sprintDuration);
    type.Field("cooldownDuration", &SprintController::cooldownDuration);
    type.Field("sprintMultiplier", &SprintController::sprintMultiplier);
    type.Field("sprintButton", &SprintController::sprintButton);
    type.Field("cooldownCircle", &SprintController::cooldownCircle);
    type.Field("countdownText", &SprintController::countdownText);
    type.Operation("OnSprintButton", &SprintController::OnSprintButton);
}

void SprintController::Start() {
    if (Button* button = sprintButton.Get())
        buttonClick_ = button->onClick.AddListener([this] { OnSprintButton(); });
    SetCooldownUI(0.0f, true, "");
}

void SprintController::OnSprintButton() {
    if (isSprinting || isCooling) return;
    task_ = StartTask(CoSprint());
}

void SprintController::SettleStoppedTask() {
    if (IsTaskRunning(task_)) return;
    // A set flag without a running task means CoSprint was cut off before its own cleanup, so the
    // boost is taken back here.
    if (isSprinting) {
        if (SpeedApplier* applier = SpeedApplier::Instance.Get()) applier->SetSprintBoost(1.0f);
        isSprinting = false;
        isCooling = true;
        cooldownElapsed_ = 0.0f;
    }
    // Both hooks call this method. The check for a negative value keeps the first time noted, so
    // the call from OnEnable cannot shorten the time off.
    if (isCooling && offSince_ < 0) offSince_ = Time::realtimeSinceStartup();
}

void SprintController::OnDisable() {
    SettleStoppedTask();
}

void SprintController::OnEnable() {
    SettleStoppedTask();
    if (!isCooling || IsTaskRunning(task_)) return;
    // The cooldown runs on real time, so the time spent off counts.
    if (offSince_ >= 0) cooldownElapsed_ += static_cast<float>(Time::realtimeSinceStartup() - offSince_);
    offSince_ = -1.0;
    // CoCountDown is started directly because CoCooldown would set the elapsed time back to zero.
    task_ = StartTask(CoCountDown());
}

Task SprintController::CoSprint() {
    isSprinting = true;
    if (Button* button = sprintButton.Get()) button->interactable = false;
    if (SpeedApplier* applier = SpeedApplier::Instance.Get()) applier->SetSprintBoost(sprintMultiplier);
    float elapsed = 0.0f;
    while (elapsed < sprintDuration) {
        // Waiting before adding leaves the frame of the press out of the sprint's time.
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    if (SpeedApplier* applier = SpeedApplier::Instance.Get()) applier->SetSprintBoost(1.0f);
    // CoCooldown sets isCooling with no frame in between, so no press can slip in between the two
    // phases.
    isSprinting = false;
    co_await CoCooldown();
}

Task SprintController::CoCooldown() {
    isCooling = true;
    cooldownElapsed_ = 0.0f;
    co_await CoCountDown();
}

Task SprintController::CoCountDown() {
    while (cooldownElapsed_ < cooldownDuration) {
        cooldownElapsed_ += Time::unscaledDeltaTime();
        // Rounding up shows 60 at 0.5 of 60 seconds and 1 during the last second, and 0 at the
        // very end.
        const int secondsLeft = math::CeilToInt(cooldownDuration - cooldownElapsed_);
        SetCooldownUI(math::Clamp01(cooldownElapsed_ / cooldownDuration), false, std::to_string(secondsLeft));
        co_await NextFrame();
    }
    isCooling = false;
    SetCooldownUI(0.0f, true, "");
}

void SprintController::SetCooldownUI(float fill01, bool buttonEnabled, std::string_view label) {
    if (Image* circle = cooldownCircle.Get()) circle->fillAmount = math::Clamp01(fill01);
    if (Button* button = sprintButton.Get()) button->interactable = buttonEnabled;
    if (Text* text = countdownText.Get()) {
        text->text = std::string(label);
        text->gameObject().SetActive(!buttonEnabled && !label.empty());
    }
}
