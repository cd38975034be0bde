/*
 * Extracts one time string from a JSON body and converts it to UTC ticks without a JSON parser.
 * ReadTimeAnswer chains the two steps: FindTimeMember returns a view into the caller's body, so
 * the body must outlive it, and ParseIsoDateTime walks that view from left to right. A step that
 * does not match ends in nullopt, never in a partial time.
 */
#include "meta/NetworkClock/TimeAnswer.h"

#include <string>

#include "meta/NetworkClock/UtcClock.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `count` digits at `at`, or -1 (also when the text is too short).
int Digits(std::string_view s, size_t at, size_t count) {
    // The length is checked before any character is read, so callers may pass positions past the
    // end.
    if (at + count > s.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!IsDigit(s[i])) return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

}  // namespace

std::optional<std::string_view> FindTimeMember(std::string_view body, std::string_view name) {
    const std::string needle = "\"" + std::string(name) + "\":\"";
    const size_t at = body.find(needle);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t start = at + needle.size();
    const size_t end = body.find('"', start);
    if (end == std::string_view::npos || end == start) return std::nullopt;
    return body.substr(start, end - start);
}

std::optional<int64_t> ParseIsoDateTime(std::string_view s) {
    // YYYY-MM-DDTHH:MM[:SS[.fffffff...]](Z|+HH:MM|-HH:MM|+HHMM|-HHMM)
    const int year = Digits(s, 0, 4), month = Digits(s, 5, 2), day = Digits(s, 8, 2);
    const int hour = Digits(s, 11, 2), minute = Digits(s, 14, 2);
    // The digit checks come first: a valid minute proves at least 16 characters, so the separator
    // positions can be read without a length check.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || s[4] != '-' || s[7] != '-' ||
        (s[10] != 'T' && s[10] != 't') || s[13] != ':')
        return std::nullopt;
    size_t at = 16;
    int second = 0;
    int64_t fractionTicks = 0;
    if (at < s.size() && s[at] == ':') {
        second = Digits(s, at + 1, 2);
        if (second < 0) return std::nullopt;
        at += 3;
        if (at < s.size() && (s[at] == '.' || s[at] == ',')) {
            ++at;
            const size_t first = at;
            // The first fraction digit is worth 1,000,000 ticks and each next one a tenth of that,
            // so ".123" gives 1,230,000. From the eighth digit on the scale is 0 and digits are
            // skipped without rounding.
            int64_t scale = UtcClock::kTicksPerSecond / 10;
            while (at < s.size() && IsDigit(s[at])) {
                fractionTicks += (s[at] - '0') * scale;
                scale /= 10;
                ++at;
            }
            if (at == first) return std::nullopt;
        }
    }
    if (at >= s.size()) return std::nullopt;  // no zone: the services always send one
    int64_t offsetSeconds = 0;
    if (s[at] == 'Z' || s[at] == 'z') {
        ++at;
    } else if (s[at] == '+' || s[at] == '-') {
        const int sign = s[at] == '-' ? -1 : 1;
        const int oh = Digits(s, at + 1, 2);
        int om = -1;
        size_t end = at + 3;
        if (end < s.size() && s[end] == ':') {
            om = Digits(s, end + 1, 2);
            end += 3;
        } else {
            om = Digits(s, end, 2);
            end += 2;
        }
        if (oh < 0 || om < 0 || oh > 23 || om > 59) return std::nullopt;
        // The offset is local minus UTC, so it is subtracted below: 07:00 with "-0130" gives -5400
        // seconds and becomes 08:30 UTC.
        offsetSeconds = sign * (oh * 3600 + om * 60);
        at = end;
    } else {
        return std::nullopt;
    }
    if (at != s.size()) return std::nullopt;
    const std::optional<int64_t> local = UtcClock::FromDateTime(year, month, day, hour, minute, second);
    if (!local) return std::nullopt;
    const int64_t utc = *local + fractionTicks - offsetSeconds * UtcClock::kTicksPerSecond;
    // The conversion can leave the range: 0001-01-01T00:00 with "+01:00" falls before tick 0.
    if (!UtcClock::IsValid(utc)) return std::nullopt;
    return utc;
}

std::optional<int64_t> ReadTimeAnswer(std::string_view body, std::string_view member) {
    const std::optional<std::string_view> text = FindTimeMember(body, member);
    if (!text) return std::nullopt;
    return ParseIsoDateTime(*text);
}
