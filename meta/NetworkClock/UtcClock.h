// UtcClock: the device's own UTC clock as 64-bit ticks (100 ns since 0001-01-01 00:00:00 UTC), the
// time unit every day-based record of the game is stored in. Tests pin the device clock to a
// chosen moment; nothing in the game does.
#pragma once

#include <cstdint>
#include <optional>

class UtcClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    // 1970-01-01 00:00:00 UTC.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999 UTC, the last representable moment.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // The device's current UTC time.
    static int64_t DeviceNow();
    // Pins DeviceNow to `ticks` (tests); nullopt follows the system clock again.
    static void PinDeviceNow(std::optional<int64_t> ticks);

    static bool IsValid(int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }
    // Ticks of a proleptic Gregorian UTC date and time; nullopt when a field is out of range.
    static std::optional<int64_t> FromDateTime(int year, int month, int day, int hour, int minute,
                                               int second);
    // 0 = Sunday ... 6 = Saturday.
    static int DayOfWeek(int64_t ticks);
};
