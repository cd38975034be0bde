// Log: the platform log (stderr on desktop) at info, warning and error level.
//
//   Log::Info("[Audio] ready");
//   LogCapture capture;              // tests: every line from now on is also kept here
//   EXPECT_TRUE(capture.Contains("[Audio] key not found/empty: x"));
//
// Lines are written whole and in order; game code formats its own text first (engine/core/Format.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they still reach captures). Default: Info.
    static void SetPrintLevel(LogLevel level);
    // Silences stderr entirely (captures still see every line); for benchmarks and fuzzers.
    static void SetQuiet(bool quiet);
};

// Collects every line logged while it lives. Captures nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when some line's text equals `text` exactly.
    bool Contains(std::string_view text) const;
    // True when some line's text contains `fragment`.
    bool ContainsFragment(std::string_view fragment) const;
    // Number of lines at `level`.
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace engine
