// UdpSocket: one IPv4 UDP socket with send and receive time-outs (real milliseconds). Blocking:
// use it on a worker thread. Connect it to the server before sending, so that the kernel drops
// datagrams from anyone else and a refused port reports an error.
//
//   UdpSocket s;
//   if (s.TryOpen(2500, 2500) && s.TryConnect({*address, 123}) && s.TrySend(request)) {
//       std::optional<size_t> n = s.Receive(reply);   // nullopt on time-out or error
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/net/Ipv4Endpoint.h"

namespace engine {

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Opens the socket; time-outs below 1 ms count as 1 ms.
    [[nodiscard]] bool TryOpen(int sendTimeoutMs, int receiveTimeoutMs);
    // Binds a local address (responders in tests; port 0 picks a free one).
    [[nodiscard]] bool TryBind(Ipv4Endpoint local);
    // Fixes the peer: sends go there and only its datagrams are received. Refused while the
    // network is switched off (engine/net/NetworkAccess.h).
    [[nodiscard]] bool TryConnect(Ipv4Endpoint remote);
    // Sends one datagram to the connected peer.
    [[nodiscard]] bool TrySend(std::span<const uint8_t> bytes);
    [[nodiscard]] bool TrySendTo(std::span<const uint8_t> bytes, Ipv4Endpoint to);
    // Receives one datagram into `buffer`: the bytes stored (a longer datagram is cut to the
    // buffer; `truncated` says so), or nullopt on time-out or error.
    std::optional<size_t> Receive(std::span<uint8_t> buffer, bool* truncated = nullptr);
    std::optional<size_t> ReceiveFrom(std::span<uint8_t> buffer, Ipv4Endpoint& from);

    bool isOpen() const { return fd_ >= 0; }
    Ipv4Endpoint LocalEndpoint() const;
    // Why the last call failed ("timed out", "connection refused", ...).
    const std::string& lastError() const { return lastError_; }
    void Close();

private:
    bool Fail(const char* what);
    int fd_ = -1;
    std::string lastError_;
};

}  // namespace engine
