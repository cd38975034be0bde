// PlayerUpgrades: the three coin-bought upgrade tracks (speed, invisibility, silence), each 0..10,
// stored under "UP_SPEED", "UP_INVIS" and "UP_SILENCE". Prices the next level, buys it from the
// coin wallet and turns levels into the factors movement and the enemy read. A single instance
// that survives scene changes.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "player/Player/UpgradeType.h"

class PlayerUpgrades : public engine::Behaviour {
public:
    static constexpr int MAX_LEVEL = 10;
    static constexpr const char* K_SPEED = "UP_SPEED";
    static constexpr const char* K_INVIS = "UP_INVIS";
    static constexpr const char* K_SILENCE = "UP_SILENCE";
    static engine::Ref<PlayerUpgrades> Instance;

    int32_t speedLevel = 0;
    int32_t invisLevel = 0;
    int32_t silenceLevel = 0;
    int32_t baseCost = 50;  // coins for the first level
    CostMode costMode = CostMode::Exponential;
    float expMultiplier = 1.5f;
    int32_t linearAdd = 50;         // coins added per level with linear prices
    float speedPerLevel = 0.05f;    // 0.05 = 5 % faster per level
    float invisPerLevel = 0.06f;    // visibility reduction per level
    float silencePerLevel = 0.06f;  // noise reduction per level
    float minStealthMul = 0.3f;     // lowest visibility and noise factor

    engine::Event<> OnUpgradesChanged;

    void Awake() override;

    int32_t GetLevel(UpgradeType t) const;
    int32_t GetCost(UpgradeType t) const { return GetCost(t, GetLevel(t)); }
    // Price in coins of going from `fromLevel` to the next; 0 from level 10.
    int32_t GetCost(UpgradeType t, int32_t fromLevel) const;
    // Buys the next level of `t` from the coin wallet; false (nothing stored, no event) at level 10,
    // without a wallet or with too few coins.
    [[nodiscard]] bool TryUpgrade(UpgradeType t, int32_t& newLevel, int32_t& spent);
    // Sets a level (clamped) without storing or announcing it.
    void SetLevel(UpgradeType t, int32_t lvl);

    float SpeedMultiplier() const { return 1.0f + speedPerLevel * static_cast<float>(speedLevel); }
    float VisibilityMultiplier() const;
    float NoiseMultiplier() const;
    float InvisibilityDurationMultiplier() const {
        return 1.0f + invisPerLevel * static_cast<float>(invisLevel);
    }

private:
    int32_t& LevelRef(UpgradeType t);
    void SaveLevels() const;
};
