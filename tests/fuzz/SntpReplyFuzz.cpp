// Fuzz harness for SNTP answers: any datagram must read without a sanitizer report, and an answer
// accepted must be a whole server answer (mode 4, version 3 or 4, stratum 1-15, synchronised) to
// our request (its origin is our transmit time) with a transmit time that is not zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "engine/net/Sntp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SntpPacket;
    constexpr uint64_t kOurs = 0xE9A1B2C3'12345678ull;
    const std::span<const uint8_t> reply(data, size);
    const std::optional<uint64_t> ms = SntpPacket::ReadReply(reply, kOurs);
    if (!ms) return 0;
    if (size < SntpPacket::kSize || *ms == 0) std::abort();
    const int mode = data[0] & 7, version = (data[0] >> 3) & 7, leap = data[0] >> 6;
    if (mode != 4 || (version != 3 && version != 4) || leap == 3 || data[1] < 1 || data[1] > 15) std::abort();
    const uint64_t origin = (static_cast<uint64_t>(SntpPacket::ReadBigEndian32(reply, 24)) << 32) |
                            SntpPacket::ReadBigEndian32(reply, 28);
    if (origin != kOurs) std::abort();
    return 0;
}
