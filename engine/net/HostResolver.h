// HostResolver: host names to IPv4 addresses. Blocking (the system resolver): call it on a worker
// thread, never on the main thread, unless the name is a dotted address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class HostResolver {
public:
    // The first IPv4 address the system gives for `host` ("pool.example", "127.0.0.1"), in host
    // byte order; nullopt with `error` set when there is none or the network is switched off.
    static std::optional<uint32_t> ResolveFirstIpv4(std::string_view host, std::string* error = nullptr);
};

}  // namespace engine
