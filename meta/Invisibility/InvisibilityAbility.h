// InvisibilityAbility: the player's few seconds of invisibility, then a cooldown. While it is active
// the enemy's sight ignores the player and its hearing is scaled by CurrentNoiseMultiplier; the
// invisibility upgrade lengthens the active time. It lives on the player (the enemy looks for it on
// the player object and its children) and can drive its own button, icon, fill and texts. Every
// timer runs on real time, so it keeps running while the game is paused by a zero time scale.
#pragma once

#include <cstdint>

#include "enemy/Enemy/EnemySenseSources.h"
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

class InvisibilityAbility : public engine::Behaviour, public StealthAbility {
public:
    float baseActiveSeconds = 4.0f;        // invisible time at upgrade level 0, seconds of real time
    float baseCooldownSeconds = 12.0f;     // cooldown after an invisibility, seconds of real time
    float noiseMulWhileInvisible = 0.25f;  // hearing factor while invisible (0.25: four times quieter)
    float durationPerLevel = 0.15f;        // extra active time per invisibility level (0.15: +15 %)

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> iconImage;
    engine::AssetRef<engine::Texture> spriteReady;
    engine::AssetRef<engine::Texture> spriteActive;
    engine::AssetRef<engine::Texture> spriteCooldown;
    engine::Ref<engine::Image> cooldownFill;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::Text> activeLabel;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Read by the enemy's senses: sight ignores the player while active; hearing is scaled by
    // CurrentNoiseMultiplier while the noise is reduced (exactly while invisible).
    bool IsActive() const override { return active_; }
    bool IsNoiseReduced() const override { return noiseReduced_; }
    float CurrentNoiseMultiplier() const override { return noiseMultiplier_; }

    bool IsReady() const { return !active_ && cooldownRemain_ <= 0.0f; }
    // baseActiveSeconds x (1 + durationPerLevel x invisibility level), seconds.
    float ActiveDuration() const;
    float ActiveDurationTotal() const { return ActiveDuration(); }
    float CooldownDuration() const { return baseCooldownSeconds; }
    float CooldownDurationTotal() const { return baseCooldownSeconds; }
    float ActiveRemaining() const { return activeRemain_ > 0 ? activeRemain_ : 0.0f; }
    float CooldownRemaining() const { return cooldownRemain_ > 0 ? cooldownRemain_ : 0.0f; }
    // 1 while active or ready, else how far the cooldown has run (0..1).
    float Charge01() const;
    // How far the invisibility has run (0..1); 0 when not active.
    float ActiveProgress01() const;

    void OnClick();
    [[nodiscard]] bool TryActivate();
    // Starts an invisibility without checking readiness.
    void Activate();
    // Ends the invisibility and starts the cooldown; nothing when not active.
    void Deactivate();
    // Back to ready at once: not active, no cooldown.
    void ForceCancel();
    void ResetStateUI();
    void UpdateUI();
    // The invisibility upgrade level; 0 without the upgrades service.
    static int32_t GetInvisLevel();

private:
    void ResetWhenIdle();
    bool active_ = false;
    bool noiseReduced_ = false;
    float noiseMultiplier_ = 1.0f;
    float activeRemain_ = 0;    // seconds of real time
    float cooldownRemain_ = 0;  // seconds of real time
    engine::Subscription buttonClicks_;
};
