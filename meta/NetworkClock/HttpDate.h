// HttpDate: reads an HTTP "Date" header in the exact RFC 1123 form servers send
// ("Wed, 01 Jan 2025 10:00:00 GMT": English day and month abbreviations, two-digit day, four-digit
// year, 24-hour time, "GMT"). Anything else, a day name that does not match the date included,
// reads as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// UTC ticks (100 ns since 0001-01-01) of the header's moment.
std::optional<int64_t> ParseHttpDate(std::string_view text);
