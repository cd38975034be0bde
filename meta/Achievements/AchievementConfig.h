// One achievement definition, what it measures, and the progress the service reports for it. The
// definitions are designer data on the achievements service; the game ships twenty defaults.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "run/DifficultMode/DifficultyMode.h"

namespace engine {
template <class T>
class StructBuilder;
template <class E>
struct EnumNames;
}  // namespace engine

enum class AchievementType : int32_t {
    Sessions = 0,
    ModePlays = 1,
    InvisibilityUses = 2,
    EnemyStuns = 3,
    DaysLost = 4,
    CumulativeMinutes = 5,
    FirstWin = 6,
    WinsOnZor = 7,
    CoinsCollected = 8,
    CoinsConverted = 9,
    UpgradesTotal = 10
};

struct AchievementConfig {
    std::string id;  // also part of the claim key
    std::string title;
    std::string description;
    int32_t goal = 1;         // values below 1 count as 1
    int32_t rewardCoins = 0;  // 0 or less pays nothing
    AchievementType type = AchievementType::Sessions;
    DifficultyMode mode = DifficultyMode::Vurlo;  // read only by ModePlays

    int32_t EffectiveGoal() const { return goal < 1 ? 1 : goal; }
    static void Reflect(engine::StructBuilder<AchievementConfig>& s);
};

struct AchievementProgress {
    float value = 0;
    bool claimed = false;
};

// The twenty achievements the game ships, in display order.
std::vector<AchievementConfig> DefaultAchievementConfigs();

// Makes repeated ids unique: a later copy of an id becomes "<id>_DUP<position>".
void MakeAchievementIdsUnique(std::vector<AchievementConfig>& configs);

namespace engine {
template <>
struct EnumNames<AchievementType> {
    static const std::vector<std::pair<std::string, AchievementType>>& Get();
};
}  // namespace engine
