/*
 * Turns untrusted JSON text into a tree or an error string, and reads numbers out of the tree
 * without silent narrowing. Both public parse calls go through ParseAs, which first runs the
 * bracket scan and then the library parser, so deep input never reaches the parser. LineAndColumn
 * gives both kinds of position error the same form. The functions share no state; results travel
 * through return values and the caller's error string.
 */
#include "engine/core/JsonText.h"

#include <cmath>
#include <exception>
#include <limits>

namespace engine {
namespace {

template <class J>
std::optional<J> ParseAs(std::string_view text, std::string_view where, std::string& error,
                         const JsonText::Options& options) {
    const size_t deep = JsonText::FindTooDeep(text, options.maxDepth, options.comments);
    if (deep != std::string_view::npos) {
        // The scan returns a zero-based offset while LineAndColumn counts bytes from one, as the
        // parser's e.byte does, hence the + 1.
        error = std::string(where) + ": nested deeper than " + std::to_string(options.maxDepth) +
                " levels at " + JsonText::LineAndColumn(text, deep + 1) + " (byte " +
                std::to_string(deep + 1) + ")";
        return std::nullopt;
    }
    try {
        // The true argument keeps the library's exceptions on; without it the handlers below would
        // have nothing to turn into a message.
        return J::parse(text.begin(), text.end(), nullptr, true, options.comments);
    } catch (const typename J::parse_error& e) {
        error = std::string(where) + ": parse error at " + JsonText::LineAndColumn(text, e.byte) + " (byte " +
                std::to_string(e.byte) + "): " + e.what();
    } catch (const typename J::exception& e) {  // out_of_range for numbers such as 1e999
        error = std::string(where) + ": " + e.what();
    } catch (const std::exception& e) {
        error = std::string(where) + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace

// Counts open brackets without recursion. With maxDepth 2, "[[[" returns 2, the offset of the
// bracket that raises depth to 3.
size_t JsonText::FindTooDeep(std::string_view text, int maxDepth, bool comments) {
    int depth = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i) {
                // Skips the escaped character, so \" does not end the string early and expose its
                // brackets to the count.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            // A stray closer must not take depth below zero, or later openers would be
            // undercounted. The syntax error itself is left to the parser.
            if (depth > 0) --depth;
        } else if (comments && c == '/' && i + 1 < n) {
            if (text[i + 1] == '/') {
                while (i < n && text[i] != '\n')
                    ++i;
            } else if (text[i + 1] == '*') {
                const size_t end = text.find("*/", i + 2);
                if (end == std::string_view::npos) return std::string_view::npos;  // the parser reports it
                i = end + 1;
            }
        }
    }
    return std::string_view::npos;
}

std::optional<int64_t> JsonText::IntegerIn(const nlohmann::json& value, int64_t lo, int64_t hi) {
    // Must come before the signed branch, because is_number_integer is also true for unsigned
    // values and get<int64_t> would wrap the largest ones to negatives.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        // A negative hi is tested first, since its cast to unsigned would become a huge limit that
        // lets everything through.
        if (hi < 0 || u > static_cast<uint64_t>(hi) || (lo > 0 && u < static_cast<uint64_t>(lo)))
            return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t i = value.get<int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return i;
}

std::optional<float> JsonText::FiniteFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Checked while still a double, because narrowing an out-of-range value to float is undefined.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

std::string JsonText::LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonText::Brief(const nlohmann::json& value, size_t maxChars) {
    std::string out;
    switch (value.type()) {
        case nlohmann::json::value_t::array:
            out = "[... " + std::to_string(value.size()) + " items]";
            break;
        case nlohmann::json::value_t::object:
            out = "{... " + std::to_string(value.size()) + " members}";
            break;
        default:
            // The replace handler substitutes invalid UTF-8, where the default one would throw
            // while a log line is being built.
            out = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
    }
    if (out.size() > maxChars) {
        out.resize(maxChars);
        out += "...";
    }
    return out;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string_view where,
                                              std::string& error, Options options) {
    return ParseAs<nlohmann::json>(text, where, error, options);
}

std::optional<nlohmann::ordered_json> JsonText::ParseOrdered(std::string_view text, std::string_view where,
                                                             std::string& error, Options options) {
    return ParseAs<nlohmann::ordered_json>(text, where, error, options);
}

}  // namespace engine
