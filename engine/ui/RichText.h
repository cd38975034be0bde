// RichText: splits marked-up text into runs of one style.
//
//   <b>bold</b> <i>italic</i> <s>struck</s> <color=#FF8800>orange</color> <color=red>red</color>
//
// Colours are "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow, cyan,
// magenta, grey/gray, orange, purple, brown, lime, navy, teal, olive, maroon, silver, aqua,
// fuchsia, lightblue, darkblue). Tags nest. A tag that is not one of these, or a closing tag with
// no matching opening tag, stays in the text as written; a tag left open lasts to the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    bool strike = false;
    std::optional<Color> color;  // none: the label's colour
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view markup);
    // "#RRGGBB", "#RRGGBBAA" or a colour name; empty when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
