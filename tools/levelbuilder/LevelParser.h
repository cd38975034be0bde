// LevelParser: reads a level description (LevelDescription.h has the format) and checks it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/levelbuilder/LevelDescription.h"

namespace levelbuilder {

class LevelParser {
public:
    // Null, with `error` naming the entry ("rooms[1].openings[0]: width must be above 0"), when the
    // description is malformed. `fallbackName` names the level when it has no "name".
    static std::optional<LevelDescription> Parse(const nlohmann::json& json, std::string_view fallbackName,
                                                 std::string& error);
    // Parses the description's text first (nesting capped like every JSON the game reads); `where`
    // names the file in `error`.
    static std::optional<LevelDescription> ParseText(std::string_view text, std::string_view where,
                                                     std::string_view fallbackName, std::string& error);
};

}  // namespace levelbuilder
