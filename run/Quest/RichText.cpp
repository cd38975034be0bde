/*
 * Strips strike tags by repeated erasing, and strikes text by stripping it first, so striking a
 * struck title adds no second pair.
 */
#include "run/Quest/RichText.h"

std::string StripStrike(std::string_view s) {
    std::string out(s);
    for (const std::string_view tag : {std::string_view("</s>"), std::string_view("<s>")}) {
        // Each search starts from the beginning because an erase can join a new tag: "<<s>s>"
        // first becomes "<s>".
        for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag))
            out.erase(at, tag.size());
    }
    return out;
}

std::string WithStrike(std::string_view s) {
    return "<s>" + StripStrike(s) + "</s>";
}
