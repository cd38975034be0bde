// JsonText: the one way the game and its tools parse JSON that comes from a file or a download.
//
//   std::string error;
//   if (auto j = JsonText::Parse(text, "Scenes/House.json", error)) ... else Log::Error(error);
//
// Every document is checked for nesting deeper than kMaxDepth before it is parsed (a flat scan,
// no recursion), so no later copy, dump or comparison of the tree can overflow the stack. Every
// exception of the JSON library (syntax, numbers out of range such as 1e999) becomes `error`,
// which names `where` and, for syntax errors, the line and column. Safe from worker threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects accepted in any document the game or a tool reads.
inline constexpr int kMaxJsonDepth = 256;

struct JsonOptions {
    bool comments = false;  // accept // and /* */ comments
    int maxDepth = kMaxJsonDepth;
};

class JsonText {
public:
    static constexpr int kMaxDepth = kMaxJsonDepth;
    using Options = JsonOptions;

    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view where,
                                               std::string& error, JsonOptions options = JsonOptions());
    static std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string_view where,
                                                              std::string& error,
                                                              JsonOptions options = JsonOptions());

    // Byte offset of the first bracket that opens a level deeper than `maxDepth`, or npos. Brackets
    // inside strings (and comments, when `comments`) do not count.
    static size_t FindTooDeep(std::string_view text, int maxDepth, bool comments);

    // An integer-typed value (not 1.5, not "3", not true) within [lo, hi]; nullopt otherwise, so
    // 4294967296 is refused where a 32-bit field would have read it as 0.
    static std::optional<int64_t> IntegerIn(const nlohmann::json& value, int64_t lo, int64_t hi);
    // A number within float range (1e39 refused rather than read as infinity).
    static std::optional<float> FiniteFloat(const nlohmann::json& value);

    // "line L, column C" of a byte offset, for error messages.
    static std::string LineAndColumn(std::string_view text, size_t byte);

    // A value shown in a log line: compact JSON cut to about `maxChars`.
    static std::string Brief(const nlohmann::json& value, size_t maxChars = 80);
};

}  // namespace engine
