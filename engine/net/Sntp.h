// Sntp: one SNTP query (RFC 4330) over a connected UDP socket, and the reading of its answer.
//
//   std::shared_ptr<SntpQuery> q = SntpQuery::Start("pool.example", 123, 2500);   // main thread
//   ... each frame: if (q->IsDone() && q->result()) use(*q->result());            // ms since 1900
//
// The query runs on a worker of the engine's pool (engine/net/NetSystem.h). The worker writes the
// result and then publishes `done` with release order; the main thread reads `done` with acquire
// order before it looks at the result, so nothing is locked. The record lives as long as either side
// holds it, so a worker that ends after the caller gave up writes into a record nobody reads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct SntpPacket {
    static constexpr size_t kSize = 48;
    // Seconds from 1900-01-01 (the NTP epoch) to 1970-01-01.
    static constexpr uint64_t kUnixEpochSeconds = 2'208'988'800ull;

    // A client request (leap 0, version 4, mode 3) carrying `transmit` (NTP 32.32 fixed point) as
    // its transmit time, which a server echoes as the answer's origin time.
    static std::array<uint8_t, kSize> Request(uint64_t transmit);
    // The server's transmit time of an answer, in whole milliseconds since 1900-01-01 UTC, when the
    // answer is one a server sends to this request: at least 48 bytes, mode 4 (server), version 3
    // or 4, stratum 1 to 15, leap indicator not 3 (unsynchronised), a transmit time that is not 0,
    // and an origin time equal to `requestTransmit`. Anything else reads as nothing.
    static std::optional<uint64_t> ReadReply(std::span<const uint8_t> reply, uint64_t requestTransmit);
    // Milliseconds of an NTP 32.32 timestamp: seconds x 1000 + fraction x 1000 / 2^32, truncated.
    static uint64_t ToMilliseconds(uint64_t timestamp);
    static uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at);
};

class SntpQuery {
public:
    SntpQuery(std::string server, uint16_t port, int timeoutMs);

    // Queues the query on the engine's worker pool; the record comes back at once (already done,
    // with no result, when no engine runs). Main thread.
    static std::shared_ptr<SntpQuery> Start(std::string server, uint16_t port, int timeoutMs);
    // Runs the query on the calling thread (blocking: at most the resolution plus `timeoutMs` to
    // send and again to receive). Sets the result, then done.
    void Run();

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Milliseconds since 1900-01-01 UTC of the server's answer; read only once IsDone().
    std::optional<uint64_t> result() const {
        return resultMs_ ? std::optional<uint64_t>(resultMs_) : std::nullopt;
    }
    // Why there is no result (worker side; read only once IsDone()).
    const std::string& error() const { return error_; }

private:
    void Finish(uint64_t ms, std::string error);

    const std::string server_;
    const uint16_t port_;
    const int timeoutMs_;
    uint64_t resultMs_ = 0;  // 0: no result (a valid answer is never at the NTP epoch itself)
    std::string error_;
    std::atomic<bool> done_{false};
};

}  // namespace engine
