// Ipv4Endpoint: an IPv4 address and a UDP or TCP port, both in host byte order.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct Ipv4Endpoint {
    uint32_t address = 0;  // 127.0.0.1 is 0x7F000001
    uint16_t port = 0;

    static constexpr uint32_t kLoopback = 0x7F000001u;
    // "a.b.c.d:port".
    std::string ToString() const;
    bool operator==(const Ipv4Endpoint&) const = default;
};

}  // namespace engine
