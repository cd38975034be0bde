// Fuzz harness for the world-time services' answers: any body must read without a sanitizer
// report; a time read must be representable, and must be what the member's own text reads as.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "meta/NetworkClock/TimeAnswer.h"
#include "meta/NetworkClock/UtcClock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const std::string_view member : {"utc_datetime", "currentDateTime"}) {
        const std::optional<int64_t> ticks = ReadTimeAnswer(body, member);
        if (!ticks) continue;
        if (!UtcClock::IsValid(*ticks)) std::abort();
        const std::optional<std::string_view> text = FindTimeMember(body, member);
        if (!text || text->find('"') != std::string_view::npos || ParseIsoDateTime(*text) != ticks)
            std::abort();
    }
    // The whole input as a bare time text, too.
    if (const std::optional<int64_t> ticks = ParseIsoDateTime(body); ticks && !UtcClock::IsValid(*ticks))
        std::abort();
    return 0;
}
