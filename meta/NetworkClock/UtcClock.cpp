/*
 * Converts between calendar fields, the system clock and 64-bit ticks using integer arithmetic
 * alone. DeviceNow is the single reading point of the clock, so a pinned value in g_pinned
 * replaces the system time for every caller.
 */
#include "meta/NetworkClock/UtcClock.h"

#include <chrono>

namespace {
std::optional<int64_t> g_pinned;

constexpr bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
constexpr int64_t DaysBefore(int year, int month, int day) {
    constexpr int kCumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t y = year - 1;
    // Whole years before this one plus their leap days, then the days of this year. For 1970-01-01
    // this is 718685 + 492 - 19 + 4 = 719162 days, which matches kUnixEpochTicks.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kCumulative[month - 1] + (day - 1);
    if (month > 2 && IsLeap(year)) ++days;
    return days;
}
}  // namespace

int64_t UtcClock::DeviceNow() {
    if (g_pinned) return *g_pinned;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

void UtcClock::PinDeviceNow(std::optional<int64_t> ticks) {
    g_pinned = ticks;
}

std::optional<int64_t> UtcClock::FromDateTime(int year, int month, int day, int hour, int minute,
                                              int second) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const int monthDays = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    if (day > monthDays || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // The month was range-checked above, which DaysBefore needs for its table index.
    const int64_t seconds = DaysBefore(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * kTicksPerSecond;
}

int UtcClock::DayOfWeek(int64_t ticks) {
    // 0001-01-01 was a Monday.
    const int64_t days = ticks / (86400 * kTicksPerSecond);
    // Day 0 gives 1, Monday; day 719162 (1970-01-01) gives 4, Thursday.
    return static_cast<int>((days + 1) % 7);
}
