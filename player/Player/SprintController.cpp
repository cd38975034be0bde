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
    StartTask(CoSprint());
}

Task SprintController::CoSprint() {
    isSprinting = true;
    if (Button* button = sprintButton.Get()) button->interactable = false;
    if (SpeedApplier* applier = SpeedApplier::Instance.Get()) applier->SetSprintBoost(sprintMultiplier);
    float elapsed = 0.0f;
    while (elapsed < sprintDuration) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    if (SpeedApplier* applier = SpeedApplier::Instance.Get()) applier->SetSprintBoost(1.0f);
    isSprinting = false;
    co_await CoCooldown();
}

Task SprintController::CoCooldown() {
    isCooling = true;
    float t = 0.0f;
    while (t < cooldownDuration) {
        t += Time::unscaledDeltaTime();
        const int secondsLeft = math::CeilToInt(cooldownDuration - t);
        SetCooldownUI(math::Clamp01(t / cooldownDuration), false, std::to_string(secondsLeft));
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
