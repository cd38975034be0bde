// CarPartType: the kinds of part the broken car needs. Stored in scene files as 0..5 or by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class CarPartType : int32_t { Tire = 0, Battery = 1, Engine = 2, Key = 3, Gas = 4, EngineOil = 5 };

// The part's name in the player's messages ("Lastik", "Akü", ...); "Parça" for an unknown value.
std::string CarPartDisplayName(CarPartType type);
std::string CarPartDisplayName(std::optional<CarPartType> type);

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<CarPartType> {
    static const std::vector<std::pair<std::string, CarPartType>>& Get();
};
}  // namespace engine
