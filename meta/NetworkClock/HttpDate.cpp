/*
 * Turns a fixed-width HTTP date into UtcClock ticks: it checks the layout, reads the names and
 * numbers by position, and returns nothing if any part fails.
 */
#include "meta/NetworkClock/HttpDate.h"

#include "meta/NetworkClock/UtcClock.h"

namespace {

// The order matters: the index is compared with UtcClock::DayOfWeek, so Sunday must be 0.
constexpr std::string_view kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// `count` ASCII digits at `at`, or -1.
int Digits(std::string_view s, size_t at, size_t count) {
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        // Signs and spaces fail as well, so a day must be written "01", not " 1". The caller must
        // keep at + count within the string.
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

}  // namespace

std::optional<int64_t> ParseHttpDate(std::string_view s) {
    // "Wed, 01 Jan 2025 10:00:00 GMT": 29 characters at fixed places.
    if (s.size() != 29 || s[3] != ',' || s[4] != ' ' || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' ||
        s[19] != ':' || s[22] != ':' || s[25] != ' ' || s.substr(26) != "GMT")
        return std::nullopt;
    int weekday = -1;
    for (int i = 0; i < 7; ++i) {
        if (s.substr(0, 3) == kDays[i]) weekday = i;
    }
    int month = -1;
    for (int i = 0; i < 12; ++i) {
        // Months count from 1, so "Mar" at index 2 gives 3. Names match case exactly; an unknown
        // one leaves -1.
        if (s.substr(8, 3) == kMonths[i]) month = i + 1;
    }
    const int day = Digits(s, 5, 2), year = Digits(s, 12, 4);
    const int hour = Digits(s, 17, 2), minute = Digits(s, 20, 2), second = Digits(s, 23, 2);
    if (weekday < 0 || month < 0 || day < 0 || year < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const std::optional<int64_t> ticks = UtcClock::FromDateTime(year, month, day, hour, minute, second);
    // The weekday must agree with the date: 1 January 2025 was a Wednesday, so "Thu, 01 Jan 2025"
    // is rejected.
    if (!ticks || UtcClock::DayOfWeek(*ticks) != weekday) return std::nullopt;
    return ticks;
}
