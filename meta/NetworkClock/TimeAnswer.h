// TimeAnswer: reading the time out of the JSON answers of the world-time services. The member is
// found by its exact spelling `"name":"` (no white space between), its value runs to the next
// double quote, and that value must be an ISO 8601 date-time with a zone ("Z" or an offset):
//
//   "2025-01-01T10:00:00.123456+03:00"   "2025-01-01T07:00Z"   "2025-01-01T07:00:00-0130"
//
// The body is not otherwise read as JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The text of member `name` as described, or nothing when it is absent or empty.
std::optional<std::string_view> FindTimeMember(std::string_view body, std::string_view name);
// UTC ticks (100 ns since 0001-01-01) of an ISO 8601 date-time with a zone designator; the
// fraction of a second keeps 7 digits. Nothing for any other text, or a moment outside
// 0001-01-01 .. 9999-12-31 once converted to UTC.
std::optional<int64_t> ParseIsoDateTime(std::string_view text);
// Both steps.
std::optional<int64_t> ReadTimeAnswer(std::string_view body, std::string_view member);
