/*
 * Buys upgrade levels with coins and turns the levels into stealth factors. Awake claims the
 * shared instance and loads the stored levels. TryUpgrade takes the price from GetCost, lets the
 * wallet pay, and then raises the level, saves all three and notifies listeners. LevelRef maps an
 * upgrade type to its field for reading, buying and setting alike.
 */
#include "player/Player/PlayerUpgrades.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "meta/Achievements/AchievementsEvents.h"
#include "meta/CoinWallet/CoinWallet.h"

using namespace engine;

Ref<PlayerUpgrades> PlayerUpgrades::Instance;

template <>
struct engine::EnumNames<CostMode> {
    static const std::vector<std::pair<std::string, CostMode>>& Get() {
        static const std::vector<std::pair<std::string, CostMode>> names{
            {"Exponential", CostMode::Exponential}, {"Linear", CostMode::Linear}};
        return names;
    }
};

ENGINE_COMPONENT(PlayerUpgrades) {
    type.Field("speedLevel", &PlayerUpgrades::speedLevel);
    type.Field("invisLevel", &PlayerUpgrades::invisLevel);
    type.Field("silenceLevel", &PlayerUpgrades::silenceLevel);
    type.Field("baseCost", &PlayerUpgrades::baseCost);
    type.Field("costMode", &PlayerUpgrades::costMode);
    type.Field("expMultiplier", &PlayerUpgrades::expMultiplier);
    type.Field("linearAdd", &PlayerUpgrades::linearAdd);
    type.Field("speedPerLevel", &PlayerUpgrades::speedPerLevel);
    type.Field("invisPerLevel", &PlayerUpgrades::invisPerLevel);
    type.Field("silencePerLevel", &PlayerUpgrades::silencePerLevel);
    type.Field("minStealthMul", &PlayerUpgrades::minStealthMul);
}

namespace {
int32_t ClampLevel(int32_t level) {
    return std::clamp(level, 0, PlayerUpgrades::MAX_LEVEL);
}
}  // namespace

void PlayerUpgrades::Awake() {
    // A second copy destroys its whole object and returns before loading, so the first instance
    // keeps its levels and its listeners.
    if (PlayerUpgrades* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());
    // The field's own value is the default for a missing key. Clamping keeps an out-of-range
    // stored number from reaching the prices and factors.
    speedLevel = ClampLevel(Prefs::GetInt(K_SPEED, speedLevel));
    invisLevel = ClampLevel(Prefs::GetInt(K_INVIS, invisLevel));
    silenceLevel = ClampLevel(Prefs::GetInt(K_SILENCE, silenceLevel));
}

int32_t& PlayerUpgrades::LevelRef(UpgradeType t) {
    if (t == UpgradeType::Invisibility) return invisLevel;
    if (t == UpgradeType::Speed) return speedLevel;
    return silenceLevel;
}

int32_t PlayerUpgrades::GetLevel(UpgradeType t) const {
    return const_cast<PlayerUpgrades*>(this)->LevelRef(t);
}

int32_t PlayerUpgrades::GetCost(UpgradeType, int32_t fromLevel) const {
    if (fromLevel > MAX_LEVEL - 1) return 0;
    if (costMode == CostMode::Linear) return std::max(1, baseCost + fromLevel * linearAdd);
    // With base 50 and multiplier 1.5, levels 0, 1 and 3 cost 50, 75 and 168.75, the last rounded
    // to 169. A tie goes to the even number in the default rounding mode, so level 2 at 112.5
    // costs 112.
    const double raw = std::pow(static_cast<double>(expMultiplier), fromLevel) * baseCost;
    const float x = static_cast<float>(raw);
    // Converting a float beyond the int32 range is undefined, so huge or non-finite prices become
    // the largest int32 instead.
    if (!std::isfinite(x) || x >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    return std::max(1, static_cast<int32_t>(std::nearbyint(x)));
}

bool PlayerUpgrades::TryUpgrade(UpgradeType t, int32_t& newLevel, int32_t& spent) {
    spent = 0;
    int32_t& level = LevelRef(t);
    const int32_t from = level;
    if (from <= MAX_LEVEL - 1) {
        const int32_t price = GetCost(t, from);
        CoinWallet* wallet = CoinWallet::Instance.Get();
        if (wallet && wallet->Spend(price)) {
            spent = price;
            // The level rises only after the wallet has paid. It is saved before the events go
            // out, so listeners already read the new level.
            level = from + 1;
            SaveLevels();
            OnUpgradesChanged.Raise();
            AchievementsEvents::UpgradesChanged();
            newLevel = from + 1;
            return true;
        }
    }
    newLevel = from;
    return false;
}

void PlayerUpgrades::SetLevel(UpgradeType t, int32_t lvl) {
    LevelRef(t) = ClampLevel(lvl);
}

float PlayerUpgrades::VisibilityMultiplier() const {
    // At 0.06 per level, level 10 gives 0.4. The floor of 0.3 takes effect only with steeper
    // steps.
    return std::max(minStealthMul, 1.0f - invisPerLevel * static_cast<float>(invisLevel));
}

float PlayerUpgrades::NoiseMultiplier() const {
    return std::max(minStealthMul, 1.0f - silencePerLevel * static_cast<float>(silenceLevel));
}

void PlayerUpgrades::SaveLevels() const {
    Prefs::SetInt(K_SPEED, speedLevel);
    Prefs::SetInt(K_INVIS, invisLevel);
    Prefs::SetInt(K_SILENCE, silenceLevel);
    Prefs::Save();
}
