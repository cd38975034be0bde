/*
 * Turns the state of the player's car part hand into a target's visibility or its button's
 * interactable flag. Awake resolves the player and the button, and the later steps rely on both.
 * One class drives Apply from a subscription; the other runs a task that calls Apply or writes the
 * button itself.
 */
#include "player/Carry/HoldAwareButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "world/CarParts/PlayerCarParts.h"

using namespace engine;

ENGINE_COMPONENT(HoldAwareButton) {
    type.Field("player", &HoldAwareButton::player);
    type.Field("targetToToggle", &HoldAwareButton::targetToToggle);
    type.Field("hideTarget", &HoldAwareButton::hideTarget);
}

ENGINE_COMPONENT_DERIVED(HoldAwareButtonSimple, HoldAwareButton) {
    type.Field("checkInterval", &HoldAwareButtonSimple::checkInterval);
}

PlayerCarParts* FindPlayerCarParts() {
    GameObject* go = GameObject::FindWithTag("Player");
    if (!go) return nullptr;
    if (PlayerCarParts* parts = go->GetComponentInChildren<PlayerCarParts>(true)) return parts;
    return go->GetComponent<PlayerCarParts>();
}

void HoldAwareButton::Awake() {
    if (!player) player = FindPlayerCarParts();
    if (GameObject* target = targetToToggle.Get()) btn_ = target->GetComponent<Button>();
}

void HoldAwareButton::OnEnable() {
    PlayerCarParts* parts = player.Get();
    if (!parts) return;
    hold_ = parts->OnHoldChanged.Subscribe([this](bool held, std::optional<CarPartType>) { Apply(held); });
    // Brings the target in line with the hand as it is now, without waiting for the next event.
    Apply(parts->HasHeld());
}

void HoldAwareButton::OnDisable() {
    hold_.Reset();
}

void HoldAwareButton::Apply(bool held) {
    GameObject* target = targetToToggle.Get();
    if (!target) return;
    if (hideTarget) {
        if (target->activeSelf() != held) target->SetActive(held);
    } else if (Button* b = btn_.Get()) {
        b->interactable = held;
    }
}

// Replaces the base version without calling it, so no subscription is made here.
void HoldAwareButtonSimple::OnEnable() {
    if (running_) return;
    running_ = true;
    hasLast_ = false;
    co_ = StartTask(CoPoll());
}

void HoldAwareButtonSimple::OnDisable() {
    StopTask(co_);
    co_ = {};
    running_ = false;
}

Task HoldAwareButtonSimple::CoPoll() {
    while (true) {
        const PlayerCarParts* parts = player.Get();
        // A missing player counts as an empty hand.
        const bool held = parts && parts->HasHeld();
        GameObject* target = targetToToggle.Get();
        if (target && hideTarget) {
            // The cleared hasLast_ makes the first pass after an enable apply the state; later
            // passes act on a change only.
            if (!hasLast_ || held != last_) Apply(held);
        } else if (Button* b = btn_.Get()) {
            b->interactable = held;
        }
        hasLast_ = true;
        last_ = held;
        co_await WaitSeconds(checkInterval);
    }
}
