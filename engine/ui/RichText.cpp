/*
 * Parse walks the markup once, gathering plain characters in a pending buffer and keeping a list
 * of the tags now open. When a recognised tag changes that list, the buffer is first turned into a
 * run styled by the tags open so far, so text before the tag keeps its old look. Colour tags go
 * through ParseColor, and a value it rejects leaves the tag in the text. No state outlives a call.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

enum class Tag { Bold, Italic, Strike, Color };

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    uint32_t rgb;
};
constexpr std::array<Named, 23> kNames = {
    {{"red", 0xFF0000},     {"green", 0x008000},     {"blue", 0x0000FF},    {"white", 0xFFFFFF},
     {"black", 0x000000},   {"yellow", 0xFFFF00},    {"cyan", 0x00FFFF},    {"magenta", 0xFF00FF},
     {"grey", 0x808080},    {"gray", 0x808080},      {"orange", 0xFFA500},  {"purple", 0x800080},
     {"brown", 0xA52A2A},   {"lime", 0x00FF00},      {"navy", 0x000080},    {"teal", 0x008080},
     {"olive", 0x808000},   {"maroon", 0x800000},    {"silver", 0xC0C0C0},  {"aqua", 0x00FFFF},
     {"fuchsia", 0xFF00FF}, {"lightblue", 0xADD8E6}, {"darkblue", 0x0000A0}}};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        const std::string_view hex = v.substr(1);
        // The length check keeps the pair loop in bounds: six or eight digits are three or four
        // whole pairs, so hex[i + 1] exists and c[i / 2] stays within four channels. With six
        // digits alpha keeps its initial 1. "#FF8800" gives 1, 136/255 (about 0.533), 0 and 1.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(c[0], c[1], c[2], c[3]);
    }
    // Names match in any letter case because the input is lowered first, so entries in kNames must
    // be lower case to be found. An empty value equals no entry and yields nullopt.
    std::string lower;
    for (char ch : v)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    for (const Named& n : kNames) {
        if (n.name == lower)
            return Color(((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f,
                         (n.rgb & 0xFF) / 255.0f, 1.0f);
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view s) {
    std::vector<TextRun> runs;
    std::vector<std::pair<Tag, std::optional<Color>>> open;
    std::string pending;

    auto style = [&] {
        TextRun r;
        // Tags are visited from the oldest to the newest, so the innermost open colour overwrites
        // the outer ones. Closing it brings the outer colour back without any saved state.
        for (const auto& [tag, color] : open) {
            if (tag == Tag::Bold) r.bold = true;
            if (tag == Tag::Italic) r.italic = true;
            if (tag == Tag::Strike) r.strike = true;
            if (tag == Tag::Color) r.color = color;
        }
        return r;
    };
    // Must run before `open` changes, since style() reads that list as it stands. Text that
    // matches the previous run's style is joined to it, so "a<b></b>b" ends as one run "ab" and
    // not two equal ones.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r = style();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.bold == r.bold && last.italic == r.italic && last.strike == r.strike &&
                last.color == r.color) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        r.text = std::move(pending);
        // A moved-from string has unspecified contents, so it is cleared before more characters
        // are added.
        pending.clear();
        runs.push_back(std::move(r));
    };

    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            pending.push_back(s[i++]);
            continue;
        }
        const size_t close = s.find('>', i + 1);
        if (close == std::string_view::npos) {
            // With no '>' left, nothing further can be a tag, so the rest is taken as text.
            pending.append(s.substr(i));
            break;
        }
        const std::string_view body = s.substr(i + 1, close - i - 1);
        bool consumed = false;
        if (!body.empty() && body.front() == '/') {
            const std::string_view name = body.substr(1);
            Tag tag{};
            bool known = true;
            if (name == "b") {
                tag = Tag::Bold;
            } else if (name == "i") {
                tag = Tag::Italic;
            } else if (name == "s") {
                tag = Tag::Strike;
            } else if (name == "color") {
                tag = Tag::Color;
            } else {
                known = false;
            }
            if (known) {
                // Searches from the innermost tag outwards and removes just the match, so
                // overlapping tags work: in "<b>x<i>y</b>z</i>", z stays italic but is no longer
                // bold. The k-- > 0 form lets an unsigned index count down to 0 and skips an empty
                // list.
                for (size_t k = open.size(); k-- > 0;) {
                    if (open[k].first == tag) {
                        flush();
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                        consumed = true;
                        break;
                    }
                }
            }
        } else if (body == "b" || body == "i" || body == "s") {
            flush();
            open.push_back(
                {body == "b" ? Tag::Bold : (body == "i" ? Tag::Italic : Tag::Strike), std::nullopt});
            consumed = true;
        } else if (body.rfind("color=", 0) == 0) {
            // Quotes are stripped only as a matching pair; the size test stops a lone quote from
            // counting as both ends.
            std::string_view value = body.substr(6);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (std::optional<Color> c = ParseColor(value)) {
                flush();
                open.push_back({Tag::Color, c});
                consumed = true;
            }
        }
        if (consumed) {
            i = close + 1;
        } else {
            // Just the '<' becomes text and scanning resumes right after it, so a real tag inside
            // the rejected span is still found. In "1 < 2 <b>x", the first '<' pairs with the '>'
            // of <b>, is kept as text, and <b> is then read normally.
            pending.push_back(s[i++]);
        }
    }
    flush();
    return runs;
}

}  // namespace engine
