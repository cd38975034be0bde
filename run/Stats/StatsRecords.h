// The statistics' value records and their stored JSON ("STATS_V1"): an object {"modes": [...]}
// whose entries are {"mode": <int>, "stats": {"sessions", "wins", "losses", "totalSeconds",
// "totalGold", "totalScore", "bestTimeSeconds"}} in exactly that member order, floats as their
// shortest decimal. Reading accepts missing members (they keep their defaults) and refuses a
// member of the wrong type or range, so a damaged record is never half-read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/DifficultMode/DifficultyMode.h"

namespace engine {
template <class T>
class StructBuilder;
}

// The result of one closed run.
struct LastRunSummary {
    DifficultyMode mode = DifficultyMode::Vurlo;
    bool success = false;
    float seconds = 0;  // real time the run lasted
    int32_t gold = 0;
    int32_t scoreAwarded = 0;
};

// Score parameters of one mode.
struct ModeScoreConfig {
    DifficultyMode mode = DifficultyMode::Kolay;
    int32_t baseWin = 100;
    int32_t baseFail = 0;
    float timeBonusPerMinute = 20;
    float timeBonusCapMinutes = 10;
    int32_t goldToScore = 1;
    static void Reflect(engine::StructBuilder<ModeScoreConfig>& s);
};

// Totals of one mode.
struct ModeStats {
    int32_t sessions = 0;
    int32_t wins = 0;
    int32_t losses = 0;
    float totalSeconds = 0;  // real time
    int32_t totalGold = 0;
    int32_t totalScore = 0;
    float bestTimeSeconds = -1;  // shortest won run; -1 when there is none
    static ModeStats CreateDefault() { return ModeStats{}; }
};

struct ModeEntry {
    DifficultyMode mode = DifficultyMode::Vurlo;
    ModeStats stats;
};

struct StatsData {
    std::vector<ModeEntry> modes;
};

// Nearest integer with halves to the even one (2.5 -> 2, 3.5 -> 4); not-a-number gives 0 and
// values beyond +-9e15 are clamped there.
int64_t RoundHalfToEven(float value);

std::string StatsDataToJson(const StatsData& data);
// The record, or nullopt when the text is not one (see the header comment).
std::optional<StatsData> StatsDataFromJson(std::string_view text);
