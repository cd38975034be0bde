// InfoImportance: how much an info-line message matters, which sets its colour (white, yellow,
// red). Stored in scene files as 0, 1, 2 or by name.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class InfoImportance : int32_t { Normal = 0, Important = 1, Critical = 2 };

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<InfoImportance> {
    static const std::vector<std::pair<std::string, InfoImportance>>& Get();
};
}  // namespace engine
