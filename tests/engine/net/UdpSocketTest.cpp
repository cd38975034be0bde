/*
 * Exercises UDP sockets and IPv4 name lookup on the local machine: peer filtering, datagram
 * lengths, time-outs, refused ports and the network switch. In most socket tests a responder
 * thread waits for a datagram and may answer it, while the test connects a client socket to the
 * responder's endpoint, sends once and judges a single Receive.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/net/HostResolver.h"
#include "engine/net/NetworkAccess.h"
#include "engine/net/UdpSocket.h"

using namespace engine;

namespace {

// A responder on 127.0.0.1: for each datagram it receives, it first sends `forged` from a second
// socket (another port, as a stranger would), then `reply` from its own.
class UdpResponder {
public:
    UdpResponder(std::vector<uint8_t> reply, std::vector<uint8_t> forged = {})
        : reply_(std::move(reply)), forged_(std::move(forged)) {
        EXPECT_TRUE(socket_.TryOpen(500, 100));
        // Port 0 lets the system pick a free port, which endpoint() then reports to the client.
        EXPECT_TRUE(socket_.TryBind({Ipv4Endpoint::kLoopback, 0}));
        EXPECT_TRUE(stranger_.TryOpen(500, 100));
        // Started last, because Serve uses both sockets and the reply vectors at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~UdpResponder() {
        // Serve looks at the flag only between receives, so the join may wait until the current
        // ReceiveFrom returns. It must come before the members go, as the thread still uses the
        // sockets.
        stop_ = true;
        thread_.join();
    }
    Ipv4Endpoint endpoint() const { return socket_.LocalEndpoint(); }
    int received() const { return received_; }

private:
    void Serve() {
        std::array<uint8_t, 512> buffer{};
        while (!stop_) {
            Ipv4Endpoint from;
            // A failed receive, such as a time-out, only leads back to the check of stop_.
            if (!socket_.ReceiveFrom(buffer, from)) continue;
            ++received_;
            // The forged datagram goes first, so a client without peer filtering would read it
            // instead of the real reply.
            if (!forged_.empty()) (void)stranger_.TrySendTo(forged_, from);
            if (!reply_.empty()) (void)socket_.TrySendTo(reply_, from);
        }
    }
    UdpSocket socket_;
    UdpSocket stranger_;
    std::vector<uint8_t> reply_, forged_;
    std::atomic<bool> stop_{false};
    std::atomic<int> received_{0};
    std::thread thread_;
};

std::vector<uint8_t> Bytes(size_t n, uint8_t value) {
    return std::vector<uint8_t>(n, value);
}

TEST(UdpSocket, AConnectedSocketHearsOnlyItsServer) {
    UdpResponder server(Bytes(48, 0x24), Bytes(48, 0xEE));
    UdpSocket s;
    ASSERT_TRUE(s.TryOpen(500, 1000));
    ASSERT_TRUE(s.TryConnect(server.endpoint()));
    const std::vector<uint8_t> request = Bytes(48, 0x23);
    ASSERT_TRUE(s.TrySend(request));
    std::array<uint8_t, 48> reply{};
    // Starts out true, so the check below passes only if Receive itself writes false.
    bool truncated = true;
    const std::optional<size_t> n = s.Receive(reply, &truncated);
    ASSERT_TRUE(n) << s.lastError();
    EXPECT_EQ(*n, 48u);
    EXPECT_FALSE(truncated);
    // The stranger's datagram arrived first, but the kernel dropped it.
    EXPECT_EQ(reply[0], 0x24);
    EXPECT_EQ(reply[47], 0x24);
}

// `stored` is the smaller of the reply length and the 48-byte buffer: 48 bytes fit exactly and are
// not truncated, while 100 bytes leave 48 and set the flag.
struct LengthCase {
    size_t replyBytes;
    size_t stored;
    bool truncated;
};

class UdpLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(UdpLengthTest, TheStoredLengthAndTruncationAreReported) {
    const LengthCase c = GetParam();
    UdpResponder server(Bytes(c.replyBytes, 0x11));
    UdpSocket s;
    ASSERT_TRUE(s.TryOpen(500, 1000));
    ASSERT_TRUE(s.TryConnect(server.endpoint()));
    ASSERT_TRUE(s.TrySend(Bytes(48, 0x23)));
    std::array<uint8_t, 48> reply{};
    bool truncated = false;
    const std::optional<size_t> n = s.Receive(reply, &truncated);
    ASSERT_TRUE(n) << s.lastError();
    EXPECT_EQ(*n, c.stored);
    EXPECT_EQ(truncated, c.truncated);
}

INSTANTIATE_TEST_SUITE_P(Replies, UdpLengthTest,
                         ::testing::Values(LengthCase{47, 47, false}, LengthCase{48, 48, false},
                                           LengthCase{100, 48, true}),
                         [](const auto& info) { return "Reply" + std::to_string(info.param.replyBytes); });

TEST(UdpSocket, ASilentServerEndsInTheReceiveTimeOut) {
    UdpResponder server({});  // hears, never answers
    UdpSocket s;
    ASSERT_TRUE(s.TryOpen(100, 150));
    ASSERT_TRUE(s.TryConnect(server.endpoint()));
    ASSERT_TRUE(s.TrySend(Bytes(48, 0x23)));
    std::array<uint8_t, 48> reply{};
    EXPECT_FALSE(s.Receive(reply));
    EXPECT_EQ(s.lastError(), "recv: timed out");
}

TEST(UdpSocket, AClosedPortIsReportedAsRefused) {
    Ipv4Endpoint closed;
    {
        UdpSocket probe;
        ASSERT_TRUE(probe.TryOpen(100, 100));
        ASSERT_TRUE(probe.TryBind({Ipv4Endpoint::kLoopback, 0}));
        // The system has just handed out this port, and the probe closes at the end of the block,
        // so nothing should be listening there.
        closed = probe.LocalEndpoint();
    }
    UdpSocket s;
    ASSERT_TRUE(s.TryOpen(100, 500));
    ASSERT_TRUE(s.TryConnect(closed));
    // The send succeeds even though the port is closed, since UDP does not wait for the peer. The
    // refusal comes back afterwards and surfaces in Receive.
    ASSERT_TRUE(s.TrySend(Bytes(48, 0x23)));
    std::array<uint8_t, 48> reply{};
    EXPECT_FALSE(s.Receive(reply));
    EXPECT_NE(s.lastError().find("refused"), std::string::npos) << s.lastError();
}

TEST(HostResolver, TakesTheFirstIpv4Address) {
    // The address is a number with the first octet on top: 127 is 0x7F, giving 0x7F000001.
    EXPECT_EQ(HostResolver::ResolveFirstIpv4("127.0.0.1"), 0x7F000001u);
    // "localhost" may list ::1 first; the IPv4 entry is the one taken.
    EXPECT_EQ(HostResolver::ResolveFirstIpv4("localhost"), 0x7F000001u);
    std::string error;
    EXPECT_FALSE(HostResolver::ResolveFirstIpv4("", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(HostResolver::ResolveFirstIpv4("::1", &error));
    EXPECT_EQ(error, "no IPv4 address");
}

TEST(UdpSocket, NothingReachesOutWhileTheNetworkIsOff) {
    NetworkAccess::SetEnabled(false);
    std::string error;
    // Even a literal address, which needs no name server, is turned down while the switch is off.
    EXPECT_FALSE(HostResolver::ResolveFirstIpv4("127.0.0.1", &error));
    EXPECT_EQ(error, "the network is off");
    UdpSocket s;
    ASSERT_TRUE(s.TryOpen(100, 100));
    EXPECT_FALSE(s.TryConnect({Ipv4Endpoint::kLoopback, 123}));
    NetworkAccess::SetEnabled(true);
    // The same socket connects once the switch is on. Connecting a UDP socket sends nothing, so no
    // server is needed on that port.
    EXPECT_TRUE(s.TryConnect({Ipv4Endpoint::kLoopback, 123}));
}

}  // namespace
