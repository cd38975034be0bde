// DoorType: the rule a door follows when used. Stored in scene files as 0..4 or by name.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class DoorType : int32_t { Normal = 0, Locked = 1, Stuck = 2, Blocked = 3, CodeLocked = 4 };

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<DoorType> {
    static const std::vector<std::pair<std::string, DoorType>>& Get();
};
}  // namespace engine
