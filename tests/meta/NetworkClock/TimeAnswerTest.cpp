/*
 * Checks the two steps that turn a JSON time answer into UTC ticks: FindTimeMember cuts the text
 * of one member out of the body, and ParseIsoDateTime reads that text. Both report failure as an
 * empty optional.
 */
#include "meta/NetworkClock/TimeAnswer.h"

#include <gtest/gtest.h>

#include "meta/NetworkClock/UtcClock.h"

namespace {

int64_t At(int y, int mo, int d, int h, int mi, int s) {
    return *UtcClock::FromDateTime(y, mo, d, h, mi, s);
}

TEST(TimeAnswer, TheMemberIsFoundOnlyInItsExactSpelling) {
    struct Case {
        const char* body;
        std::optional<std::string_view> text;
    };
    // The name is matched with its quotes, colon and opening quote as one piece, so a blank around
    // the colon or another letter case already fails. An empty, unterminated or unquoted value
    // gives no text either.
    const Case cases[] = {
        {R"({"abbreviation":"UTC","utc_datetime":"2025-01-01T10:00:00+00:00","x":1})",
         "2025-01-01T10:00:00+00:00"},
        {R"({"utc_datetime": "2025-01-01T10:00:00+00:00"})", std::nullopt},  // a blank after the colon
        {R"({"utc_datetime" :"2025-01-01T10:00:00+00:00"})", std::nullopt},
        {R"({"UTC_DATETIME":"2025-01-01T10:00:00+00:00"})", std::nullopt},
        {R"({"utc_datetime":""})", std::nullopt},
        {R"({"utc_datetime":"2025-01-01T10:00:00)", std::nullopt},  // no closing quote
        {R"({"utc_datetime":2025})", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTimeMember(c.body, "utc_datetime"), c.text) << c.body;
}

TEST(TimeAnswer, IsoTimesWithAZoneAreTakenToUtc) {
    struct Case {
        const char* text;
        std::optional<int64_t> ticks;
    };
    // Ticks are 100 ns, so .123456 is 1,234,560 of them, and an eighth decimal is cut off, not
    // rounded: .12345678 gives 1,234,567. The zone is subtracted: 13:00 at +03:00 is 10:00, and
    // 22:30 at -11:30 is 34:00, or 10:00 on the next day. Seconds and the zone's colon may be
    // missing, the zone itself may not. The range is checked after the shift, so a valid local
    // time can still fall outside it.
    const Case cases[] = {
        {"2025-01-01T10:00:00+00:00", At(2025, 1, 1, 10, 0, 0)},
        {"2025-01-01T10:00:00.123456+00:00", At(2025, 1, 1, 10, 0, 0) + 1'234'560},
        {"2025-01-01T10:00:00.12345678Z", At(2025, 1, 1, 10, 0, 0) + 1'234'567},
        {"2025-01-01T13:00:00+03:00", At(2025, 1, 1, 10, 0, 0)},
        {"2024-12-31T22:30:00-11:30", At(2025, 1, 1, 10, 0, 0)},
        {"2025-01-01T10:00Z", At(2025, 1, 1, 10, 0, 0)},
        {"2025-01-01T10:00:00+0300", At(2025, 1, 1, 7, 0, 0)},
        {"2025-01-01T10:00:00", std::nullopt},  // no zone
        {"2025-01-01 10:00:00Z", std::nullopt},
        {"2025-02-30T10:00:00Z", std::nullopt},
        {"2025-01-01T24:00:00Z", std::nullopt},
        {"2025-01-01T10:00:00+24:00", std::nullopt},
        {"2025-01-01T10:00:00.Z", std::nullopt},
        {"2025-01-01T10:00:00Z ", std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt},  // before the first moment once in UTC
        {"9999-12-31T23:59:59-01:00", std::nullopt},  // after the last
        {"9999-12-31T23:59:59Z", At(9999, 12, 31, 23, 59, 59)},
        {"", std::nullopt},
        {"2025", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIsoDateTime(c.text), c.ticks) << c.text;
}

}  // namespace
