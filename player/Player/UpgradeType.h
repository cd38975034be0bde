// The coin-bought upgrade tracks and how their prices grow.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class UpgradeType : int32_t { Speed = 0, Invisibility = 1, Silence = 2 };
enum class CostMode : int32_t { Exponential = 0, Linear = 1 };

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<UpgradeType> {
    static const std::vector<std::pair<std::string, UpgradeType>>& Get();
};
}  // namespace engine
