// ToolType: the hand tools the player can hold, one at a time. Stored in scene files as 0..5 or by
// name; the name is also what a dropped tool's object is called after ("Axe_Dropped").
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class ToolType : int32_t {
    None = 0,
    Axe = 1,
    Screwdriver = 2,
    Crowbar = 3,
    BoltCutters = 4,
    Wrench = 5
};

// The member name ("Axe"); "None" for an unknown value.
std::string ToolTypeName(ToolType type);

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<ToolType> {
    static const std::vector<std::pair<std::string, ToolType>>& Get();
};
}  // namespace engine
