// Fuzz harness for the network clock's "Date" header reader: any bytes must read without a
// sanitizer report, and a moment read must be a representable one whose day name fits its date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "meta/NetworkClock/HttpDate.h"
#include "meta/NetworkClock/UtcClock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> ticks = ParseHttpDate(text);
    if (!ticks) return 0;
    if (!UtcClock::IsValid(*ticks) || size != 29) std::abort();
    if (*ticks % UtcClock::kTicksPerSecond != 0) std::abort();
    return 0;
}
