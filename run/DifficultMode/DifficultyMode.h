// DifficultyMode: the run's difficulty, as stored and reported. The member names also appear in
// stored keys and log lines, so they are the game's own words and never translated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class DifficultyMode : int32_t { Vurlo = 0, Hayalet = 1, Kolay = 2, Normal = 3, Zor = 4, Tehlikeli = 5 };

// Every mode, in the order of its value.
inline constexpr DifficultyMode kAllDifficultyModes[] = {DifficultyMode::Vurlo, DifficultyMode::Hayalet,
                                                         DifficultyMode::Kolay, DifficultyMode::Normal,
                                                         DifficultyMode::Zor,   DifficultyMode::Tehlikeli};

// The member's name ("Zor"); a value outside the six members reads as its number ("7").
std::string DifficultyModeName(DifficultyMode mode);

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<DifficultyMode> {
    static const std::vector<std::pair<std::string, DifficultyMode>>& Get();
};
}  // namespace engine
