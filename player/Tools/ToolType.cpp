/*
 * One table of name and value pairs serves every lookup here, so a new tool type needs its own
 * row.
 */
#include "player/Tools/ToolType.h"

const std::vector<std::pair<std::string, ToolType>>& engine::EnumNames<ToolType>::Get() {
    static const std::vector<std::pair<std::string, ToolType>> names = {
        {"None", ToolType::None},
        {"Axe", ToolType::Axe},
        {"Screwdriver", ToolType::Screwdriver},
        {"Crowbar", ToolType::Crowbar},
        {"BoltCutters", ToolType::BoltCutters},
        {"Wrench", ToolType::Wrench}};
    return names;
}

std::string ToolTypeName(ToolType type) {
    for (const auto& [name, value] : engine::EnumNames<ToolType>::Get())
        if (value == type) return name;
    // Reached by a value without a row, such as 9 cast to ToolType.
    return "None";
}
