/*
 * Asks a time server for the time with one 48-byte datagram and checks the answer before using it.
 * Start hands a shared record to a worker, where Run resolves the host, sends a request stamped
 * with a partly random transmit time and takes a reply only if it echoes that stamp. Success and
 * failure both end in Finish, which stores the outcome first and raises the done flag last.
 */
#include "engine/net/Sntp.h"

#include <chrono>
#include <random>

#include "engine/net/HostResolver.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UdpSocket.h"

namespace engine {

namespace {

uint64_t ReadBigEndian64(std::span<const uint8_t> bytes, size_t at) {
    return (static_cast<uint64_t>(SntpPacket::ReadBigEndian32(bytes, at)) << 32) |
           SntpPacket::ReadBigEndian32(bytes, at + 4);
}

// Our transmit time: the system clock's whole seconds, with a random fraction, so that an answer
// forged without seeing the request cannot guess the origin time it has to echo.
uint64_t MakeTransmitTime() {
    const auto sinceUnix = std::chrono::system_clock::now().time_since_epoch();
    const uint64_t seconds =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceUnix).count()) +
        SntpPacket::kUnixEpochSeconds;
    // One generator per thread, so drawing a number needs no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    uint32_t fraction = static_cast<uint32_t>(random());
    // Keeps the low word above 0, so the whole stamp is not 0 even when the seconds wrap to 0.
    if (fraction == 0) fraction = 1;
    return ((seconds & 0xFFFFFFFFull) << 32) | fraction;
}

}  // namespace

uint32_t SntpPacket::ReadBigEndian32(std::span<const uint8_t> b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | static_cast<uint32_t>(b[at + 3]);
}

std::array<uint8_t, SntpPacket::kSize> SntpPacket::Request(uint64_t transmit) {
    std::array<uint8_t, kSize> r{};
    r[0] = 0x23;  // leap indicator 0, version 4, mode 3 (client)
    // Most significant byte first: i = 0 shifts by 56 into byte 40, i = 7 shifts by 0 into byte
    // 47.
    for (int i = 0; i < 8; ++i)
        r[40 + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
    return r;
}

uint64_t SntpPacket::ToMilliseconds(uint64_t timestamp) {
    const uint64_t seconds = timestamp >> 32;
    const uint64_t fraction = timestamp & 0xFFFFFFFFull;
    // A fraction of 0x80000000 gives 500 ms. The product stays below 2^42, so it cannot overflow.
    return seconds * 1000 + (fraction * 1000) / (1ull << 32);
}

std::optional<uint64_t> SntpPacket::ReadReply(std::span<const uint8_t> reply, uint64_t requestTransmit) {
    if (reply.size() < kSize) return std::nullopt;
    // The first byte packs leap (2 bits), version (3) and mode (3): 0x24 reads as 0, 4 and 4.
    const int leap = reply[0] >> 6;
    const int version = (reply[0] >> 3) & 7;
    const int mode = reply[0] & 7;
    const int stratum = reply[1];
    if (mode != 4 || (version != 3 && version != 4) || stratum < 1 || stratum > 15 || leap == 3)
        return std::nullopt;
    if (ReadBigEndian64(reply, 24) != requestTransmit) return std::nullopt;
    const uint64_t transmit = ReadBigEndian64(reply, 40);
    if (transmit == 0) return std::nullopt;
    const uint64_t ms = ToMilliseconds(transmit);
    // A stamp under one millisecond truncates to 0, which SntpQuery uses for "no result".
    if (ms == 0) return std::nullopt;
    return ms;
}

SntpQuery::SntpQuery(std::string server, uint16_t port, int timeoutMs)
    : server_(std::move(server)), port_(port), timeoutMs_(timeoutMs) {}

std::shared_ptr<SntpQuery> SntpQuery::Start(std::string server, uint16_t port, int timeoutMs) {
    auto query = std::make_shared<SntpQuery>(std::move(server), port, timeoutMs);
    // The lambda's copy of the pointer keeps the record alive while the job waits or runs. A
    // refused job is finished here, so the caller still sees it as done.
    if (!NetSystem::RunOnWorker([query] { query->Run(); })) query->Finish(0, "no worker pool");
    return query;
}

void SntpQuery::Finish(uint64_t ms, std::string error) {
    resultMs_ = ms;
    error_ = std::move(error);
    // Must stay last: whoever reads true here also sees the two writes above.
    done_.store(true, std::memory_order_release);
}

void SntpQuery::Run() {
    std::string why;
    const std::optional<uint32_t> address = HostResolver::ResolveFirstIpv4(server_, &why);
    if (!address) return Finish(0, "resolve: " + why);
    UdpSocket socket;
    const uint64_t transmit = MakeTransmitTime();
    const std::array<uint8_t, SntpPacket::kSize> request = SntpPacket::Request(transmit);
    // The chain stops at the first failure, so lastError() names the step that failed.
    if (!socket.TryOpen(timeoutMs_, timeoutMs_) || !socket.TryConnect({*address, port_}) ||
        !socket.TrySend(request))
        return Finish(0, socket.lastError());
    // Room for a longer datagram than the answer, so an oversized one is seen whole and still read
    // by its first 48 bytes.
    std::array<uint8_t, 512> reply{};
    const std::optional<size_t> n = socket.Receive(reply);
    if (!n) return Finish(0, socket.lastError());
    // Passes on just the n bytes received, so a short datagram fails the size check instead of
    // being read as zeros.
    const std::optional<uint64_t> ms =
        SntpPacket::ReadReply(std::span<const uint8_t>(reply.data(), *n), transmit);
    if (!ms) return Finish(0, "not a valid answer to our request");
    Finish(*ms, {});
}

}  // namespace engine
