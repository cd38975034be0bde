// ScenePrinter: the text form of generated scenes. Two-space indents, but arrays of numbers on one
// line, so [x, y, z] reads as a position rather than a column of three lines.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace levelbuilder {

class ScenePrinter {
public:
    // Walks the tree with its own stack (no recursion), in time linear in the text written, and
    // ends the text with a newline.
    static std::string Pretty(const nlohmann::ordered_json& scene);
};

}  // namespace levelbuilder
