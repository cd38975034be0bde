/*
 * Moves between ready, active and cooling, using active_ and the two countdowns as its state. A
 * click goes through TryActivate, which refuses unless ready; Activate starts the active
 * countdown, Update runs it down, and Deactivate replaces it with the cooldown. The noise fields
 * change together with active_, and each transition redraws the UI at once instead of waiting for
 * the next frame.
 */
#include "meta/Invisibility/InvisibilityAbility.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player/PlayerUpgrades.h"

using namespace engine;

ENGINE_COMPONENT(InvisibilityAbility) {
    type.Field("baseActiveSeconds", &InvisibilityAbility::baseActiveSeconds);
    type.Field("baseCooldownSeconds", &InvisibilityAbility::baseCooldownSeconds);
    type.Field("noiseMulWhileInvisible", &InvisibilityAbility::noiseMulWhileInvisible);
    type.Field("durationPerLevel", &InvisibilityAbility::durationPerLevel);
    type.Field("button", &InvisibilityAbility::button);
    type.Field("iconImage", &InvisibilityAbility::iconImage);
    type.Field("spriteReady", &InvisibilityAbility::spriteReady);
    type.Field("spriteActive", &InvisibilityAbility::spriteActive);
    type.Field("spriteCooldown", &InvisibilityAbility::spriteCooldown);
    type.Field("cooldownFill", &InvisibilityAbility::cooldownFill);
    type.Field("cooldownText", &InvisibilityAbility::cooldownText);
    type.Field("activeLabel", &InvisibilityAbility::activeLabel);
    type.Operation("OnClick", &InvisibilityAbility::OnClick);
    type.Operation("Activate", &InvisibilityAbility::Activate);
    type.Operation("Deactivate", &InvisibilityAbility::Deactivate);
    type.Operation("ForceCancel", &InvisibilityAbility::ForceCancel);
    type.Operation("ResetStateUI", &InvisibilityAbility::ResetStateUI);
}

int32_t InvisibilityAbility::GetInvisLevel() {
    const PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get();
    return upgrades ? upgrades->invisLevel : 0;
}

float InvisibilityAbility::ActiveDuration() const {
    // With the defaults, level 2 gives 4 x (1 + 0.15 x 2) = 5.2 s. The level is read on each call,
    // but Activate fixes the countdown, so a later upgrade does not extend an invisibility already
    // running.
    return baseActiveSeconds * (1.0f + durationPerLevel * static_cast<float>(GetInvisLevel()));
}

float InvisibilityAbility::Charge01() const {
    if (active_ || baseCooldownSeconds <= 0.0f || cooldownRemain_ <= 0.0f) return 1.0f;
    // With a 12 s cooldown and 3 s left this is 1 - 3 / 12 = 0.75.
    return 1.0f - cooldownRemain_ / baseCooldownSeconds;
}

float InvisibilityAbility::ActiveProgress01() const {
    const float duration = ActiveDuration();
    if (!active_ || duration <= 0.0f) return 0.0f;
    return 1.0f - std::max(0.0f, activeRemain_) / duration;
}

void InvisibilityAbility::Awake() {
    // Dropping the old subscription first keeps a repeated call from making one click count twice.
    buttonClicks_.Reset();
    if (Button* b = button.Get()) buttonClicks_ = b->onClick.AddListener([this] { OnClick(); });
    ResetWhenIdle();
}

void InvisibilityAbility::OnEnable() {
    ResetWhenIdle();
}

void InvisibilityAbility::ResetStateUI() {
    ResetWhenIdle();
}

void InvisibilityAbility::ResetWhenIdle() {
    // A running cooldown is kept: turning the player's object off and on does not skip it.
    if (!active_) {
        noiseReduced_ = false;
        noiseMultiplier_ = 1.0f;
        activeRemain_ = 0.0f;
    }
    UpdateUI();
}

void InvisibilityAbility::OnClick() {
    (void)TryActivate();
}

bool InvisibilityAbility::TryActivate() {
    if (!IsReady()) return false;
    Activate();
    return true;
}

void InvisibilityAbility::Activate() {
    active_ = true;
    noiseReduced_ = true;
    // The clamp keeps the factor from reaching 0 and from making the player louder: 0 becomes 0.01
    // and 2 becomes 1.
    noiseMultiplier_ = std::clamp(noiseMulWhileInvisible, 0.01f, 1.0f);
    // The minimum gives even a zero or negative duration a brief active phase, which Update then
    // ends in the normal way.
    activeRemain_ = std::max(0.05f, ActiveDuration());
    UpdateUI();
}

void InvisibilityAbility::Deactivate() {
    // Without this check, a call while idle would start a cooldown, and one while cooling would
    // restart it.
    if (!active_) return;
    active_ = false;
    noiseReduced_ = false;
    noiseMultiplier_ = 1.0f;
    activeRemain_ = 0.0f;
    // Even a base cooldown of 0 gives half a second before the ability is ready again.
    cooldownRemain_ = std::max(0.5f, baseCooldownSeconds);
    UpdateUI();
}

void InvisibilityAbility::ForceCancel() {
    // There is no check of active_, so this also clears a cooldown that is running on its own.
    active_ = false;
    noiseReduced_ = false;
    noiseMultiplier_ = 1.0f;
    activeRemain_ = 0.0f;
    cooldownRemain_ = 0.0f;
    UpdateUI();
}

void InvisibilityAbility::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (active_) {
        activeRemain_ -= dt;
        // Deactivate sets the full cooldown, and the else branch leaves it untouched until the
        // next frame. Time past the end of the invisibility is not carried over.
        if (activeRemain_ <= 0.0f) Deactivate();
    } else if (cooldownRemain_ > 0.0f) {
        cooldownRemain_ = std::max(0.0f, cooldownRemain_ - dt);
    }
    UpdateUI();
}

void InvisibilityAbility::UpdateUI() {
    const bool cooling = !active_ && cooldownRemain_ > 0.0f;
    if (Text* label = activeLabel.Get()) label->gameObject().SetActive(active_);
    if (Image* icon = iconImage.Get()) {
        if (active_) {
            // A missing active or cooldown sprite falls back to the ready one; with no ready
            // sprite either, the icon keeps its picture.
            if (spriteActive)
                icon->sprite = spriteActive;
            else if (spriteReady)
                icon->sprite = spriteReady;
        } else if (cooling && spriteCooldown) {
            icon->sprite = spriteCooldown;
        } else if (spriteReady) {
            icon->sprite = spriteReady;
        }
    }
    if (Image* fill = cooldownFill.Get()) {
        fill->type = Image::Type::Filled;
        // The fill rises from 0 to 1 during the invisibility, starts low again for the cooldown,
        // and stays at 1 when ready.
        fill->fillAmount = active_ ? ActiveProgress01() : Charge01();
    }
    if (Text* text = cooldownText.Get()) {
        if (active_)
            text->text = Format("{0:0.0}s", std::max(0.0f, activeRemain_));
        else if (cooling)
            text->text = Format("{0:0.0}s", cooldownRemain_);
        else
            text->text = "";
    }
    if (Button* b = button.Get()) b->interactable = IsReady();
}
