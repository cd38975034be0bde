/*
 * Wraps one IPv4 datagram socket whose descriptor is -1 while closed. TryOpen creates it and sets
 * the time-outs, and the other calls then bind, connect, send or receive on it. Fail records the
 * step and the system's error text in lastError_. Endpoints are in host byte order outside the
 * class and are swapped where they meet a system call.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/net/NetworkAccess.h"

namespace engine {
namespace {

sockaddr_in ToSockaddr(Ipv4Endpoint e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(e.port);
    a.sin_addr.s_addr = htonl(e.address);
    return a;
}

timeval ToTimeval(int ms) {
    // A zero timeval means "no time-out" to the kernel and would block without end, so 0 and
    // negative values become 1 ms. 2500 ms becomes 2 s and 500000 us.
    if (ms < 1) ms = 1;
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

}  // namespace

UdpSocket::~UdpSocket() {
    Close();
}

// The source is left at -1, so its destructor closes nothing and the descriptor keeps one owner.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lastError_(std::move(other.lastError_)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        // Overwriting fd_ without closing it would leak the descriptor. The check above keeps a
        // self-move from closing the live socket.
        Close();
        fd_ = std::exchange(other.fd_, -1);
        lastError_ = std::move(other.lastError_);
    }
    return *this;
}

bool UdpSocket::Fail(const char* what) {
    // The text comes from errno, so nothing that may change errno should run between the failing
    // call and this one.
    lastError_ = std::string(what) + ": " + std::strerror(errno);
    return false;
}

bool UdpSocket::TryOpen(int sendTimeoutMs, int receiveTimeoutMs) {
    Close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return Fail("socket");
    const timeval send = ToTimeval(sendTimeoutMs);
    const timeval receive = ToTimeval(receiveTimeoutMs);
    if (setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send) != 0 ||
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive) != 0) {
        // Fail comes before Close, because closing may overwrite errno. Close leaves lastError_
        // alone, so the text survives.
        Fail("time-out");
        Close();
        return false;
    }
    return true;
}

bool UdpSocket::TryBind(Ipv4Endpoint local) {
    if (fd_ < 0) return Fail("bind");
    const sockaddr_in a = ToSockaddr(local);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return Fail("bind");
    return true;
}

bool UdpSocket::TryConnect(Ipv4Endpoint remote) {
    if (fd_ < 0) return Fail("connect");
    if (!NetworkAccess::enabled()) {
        // No system call failed here and errno says nothing, so the text is written directly
        // instead of through Fail.
        lastError_ = "connect: the network is off";
        return false;
    }
    const sockaddr_in a = ToSockaddr(remote);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return Fail("connect");
    return true;
}

bool UdpSocket::TrySend(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return Fail("send");
    ssize_t n;
    do {
        // MSG_NOSIGNAL turns a broken connection into an error code instead of a SIGPIPE. A call
        // interrupted by a signal starts over.
        n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Fail("send");
    if (static_cast<size_t>(n) != bytes.size()) {
        lastError_ = "send: datagram cut short";
        return false;
    }
    return true;
}

bool UdpSocket::TrySendTo(std::span<const uint8_t> bytes, Ipv4Endpoint to) {
    if (fd_ < 0) return Fail("sendto");
    const sockaddr_in a = ToSockaddr(to);
    ssize_t n;
    do {
        n = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a),
                     sizeof a);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Fail("sendto");
    return static_cast<size_t>(n) == bytes.size();
}

std::optional<size_t> UdpSocket::Receive(std::span<uint8_t> buffer, bool* truncated) {
    if (fd_ < 0) {
        Fail("recv");
        return std::nullopt;
    }
    ssize_t n;
    do {
        // MSG_TRUNC makes the kernel report the datagram's real length.
        n = ::recv(fd_, buffer.data(), buffer.size(), MSG_TRUNC);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        // A receive time-out arrives as one of these two codes; it gets its own wording in place
        // of the system's text.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            lastError_ = "recv: timed out";
        } else {
            Fail("recv");
        }
        return std::nullopt;
    }
    const size_t real = static_cast<size_t>(n);
    if (truncated) *truncated = real > buffer.size();
    // For a 512-byte buffer, a 600-byte datagram sets truncated and returns 512, so the count
    // never runs past the buffer.
    return real > buffer.size() ? buffer.size() : real;
}

// Works like Receive but without a truncation flag, and also names the sender. `from` is written
// only on success.
std::optional<size_t> UdpSocket::ReceiveFrom(std::span<uint8_t> buffer, Ipv4Endpoint& from) {
    if (fd_ < 0) {
        Fail("recvfrom");
        return std::nullopt;
    }
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ssize_t n;
    do {
        n = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &len);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            lastError_ = "recvfrom: timed out";
        } else {
            Fail("recvfrom");
        }
        return std::nullopt;
    }
    from.address = ntohl(a.sin_addr.s_addr);
    from.port = ntohs(a.sin_port);
    const size_t real = static_cast<size_t>(n);
    return real > buffer.size() ? buffer.size() : real;
}

// After binding to port 0 this tells which port the system picked. A closed socket or a failed
// lookup gives a default endpoint.
Ipv4Endpoint UdpSocket::LocalEndpoint() const {
    if (fd_ < 0) return {};
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
    return {ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
}

void UdpSocket::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Makes a second Close a no-op; the old number may by then belong to another open file.
        fd_ = -1;
    }
}

}  // namespace engine
