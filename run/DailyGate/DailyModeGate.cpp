/*
 * Keeps one stamp per gated mode in the preference store and works out the rest from it on each
 * call, with nothing cached in memory. MarkPlayed writes the stamp, GetLastPlayedUtc reads and
 * checks it, and GetRemaining and IsAvailable build on that result.
 */
#include "run/DailyGate/DailyModeGate.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Format.h"
#include "engine/core/Prefs.h"
#include "meta/NetworkClock/TimeSync.h"
#include "meta/NetworkClock/UtcClock.h"

using namespace engine;

bool DailyModeGate::IsGatedMode(DifficultyMode mode) {
    const int32_t v = static_cast<int32_t>(mode);
    // Goes by the enum's numbers, so renumbering its members changes which modes lock.
    return v >= 0 && v < 2;
}

int64_t DailyModeGate::NowUtc() {
    return TimeSync::IsReady() ? TimeSync::NowUtc() : UtcClock::DeviceNow();
}

std::string DailyModeGate::Key(DifficultyMode mode) {
    return "DMGATE_LAST_" + DifficultyModeName(mode);
}

std::optional<int64_t> DailyModeGate::ParseTicks(std::string_view text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12ab" parses as 12 but ends
    // early and is refused. A number too large for 64 bits sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<int64_t> DailyModeGate::GetLastPlayedUtc(DifficultyMode mode) {
    if (!IsGatedMode(mode)) return std::nullopt;
    const std::string key = Key(mode);
    if (!Prefs::HasKey(key)) return std::nullopt;
    const std::optional<int64_t> ticks = ParseTicks(Prefs::GetString(key));
    if (!ticks || !UtcClock::IsValid(*ticks)) return std::nullopt;
    return ticks;
}

int64_t DailyModeGate::GetRemaining(DifficultyMode mode) {
    const std::optional<int64_t> last = GetLastPlayedUtc(mode);
    if (!last) return 0;
    // A stamp ahead of now would otherwise lock the mode for however far the clock was moved back.
    const int64_t remaining = std::min(*last + kWindowTicks - NowUtc(), kWindowTicks);
    // A stamp 10 hours old leaves 14 hours; one 30 hours old gives minus 6, raised to 0.
    return std::max<int64_t>(remaining, 0);
}

bool DailyModeGate::IsAvailable(DifficultyMode mode) {
    return !IsGatedMode(mode) || GetRemaining(mode) <= 0;
}

void DailyModeGate::MarkPlayed(DifficultyMode mode) {
    if (!IsGatedMode(mode)) return;
    Prefs::SetString(Key(mode), std::to_string(NowUtc()));
    Prefs::Save();
}

void DailyModeGate::Clear(DifficultyMode mode) {
    Prefs::DeleteKey(Key(mode));
    Prefs::Save();
}

std::string DailyModeGate::FormatRemaining(int64_t ticks) {
    // Part seconds are cut off, so the last moment of a lock reads 00:00:00. 90061 seconds gives
    // 25:01:01.
    const int64_t seconds = std::max<int64_t>(ticks, 0) / UtcClock::kTicksPerSecond;
    return Format("{0:00}:{1:00}:{2:00}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}
