/*
 * Turns a host name into one IPv4 address through the blocking system resolver. Each failure
 * leaves through one lambda that fills the optional error text and returns an empty result, so a
 * null error pointer is accepted; on success the error text is left as it was.
 */
#include "engine/net/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/net/NetworkAccess.h"

namespace engine {

std::optional<uint32_t> HostResolver::ResolveFirstIpv4(std::string_view host, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<uint32_t> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!NetworkAccess::enabled()) return fail("the network is off");
    // An embedded NUL would end the name early at c_str(), and a different host would be looked
    // up.
    if (host.empty() || host.size() > 253 || host.find('\0') != std::string_view::npos)
        return fail("not a host name");
    const std::string name(host);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;  // the system's own order; we pick its first IPv4 entry
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(name.c_str(), nullptr, &hints, &list);
    if (rc != 0) return fail(gai_strerror(rc));
    std::optional<uint32_t> found;
    for (const addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr && a->ai_addrlen >= sizeof(sockaddr_in)) {
            found = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
            break;
        }
    }
    // The address is already copied out as a number, so the list can go before the result is
    // checked.
    freeaddrinfo(list);
    if (!found) return fail("no IPv4 address");
    return found;
}

}  // namespace engine
