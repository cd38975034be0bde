/*
 * Sends each log line to the live captures and then, if level and quiet mode allow, to stderr.
 * Info, Warning and Error all funnel into Write, which holds one mutex for both steps, so lines
 * from different threads do not mix. A LogCapture registers its own address on construction and
 * removes it on destruction, and Write appends straight into its private lines.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // workers may log too
    LogLevel printLevel = LogLevel::Info;
    bool quiet = false;
    std::vector<LogCapture*> captures;
};

// A function-local static is built on first use, so logging also works from the initializers of
// other globals.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "I ";
        case LogLevel::Warning:
            return "W ";
        case LogLevel::Error:
            return "E ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Captures are fed before the filter below, which is why they also see lines that are not
    // printed.
    for (LogCapture* capture : state.captures)
        capture->lines_.push_back({level, std::string(text)});
    if (state.quiet || static_cast<int>(level) < static_cast<int>(state.printLevel)) return;
    // Prefix, text and newline are joined first so that the line goes out in a single fwrite.
    std::string line = LevelPrefix(level);
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::SetPrintLevel(LogLevel level) {
    State().printLevel = level;
}
void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& captures = State().captures;
    // Removes by address rather than popping the last entry, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
