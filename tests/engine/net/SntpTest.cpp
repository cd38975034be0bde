/*
 * Checks the SNTP packet code on plain byte vectors, then the query that exchanges such packets
 * over UDP. The packet tests start from a good answer to a known request and alter it to see what
 * is still accepted. The query tests run on the calling thread against local servers, with a
 * fixture that turns the network switch on and puts it back afterwards.
 */
#include "engine/net/Sntp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/NetworkAccess.h"
#include "support/CaseName.h"
#include "support/SntpResponder.h"

using namespace engine;

namespace {

// An NTP timestamp holds whole seconds in its upper 32 bits and the fraction, in units of 1/2^32
// second, in its lower 32, so a low half of 0x80000000 means 500 ms.
constexpr uint64_t kOurTransmit = 0xE9A1B2C3'12345678ull;
constexpr uint64_t kServerTime = 0xE9A1B2C4'80000000ull;  // one second and a half later

std::vector<uint8_t> GoodAnswer() {
    const std::array<uint8_t, 48> request = SntpPacket::Request(kOurTransmit);
    return testsupport::ServerAnswer(std::vector<uint8_t>(request.begin(), request.end()), kServerTime);
}

TEST(SntpPacket, TheRequestIsAVersion4ClientPacketCarryingOurTransmitTime) {
    const std::array<uint8_t, 48> r = SntpPacket::Request(kOurTransmit);
    // 0x23 is 00 100 011 in binary: leap indicator 0, version 4, mode 3 (client). Bytes 1 to 39
    // stay zero, and the transmit time fills bytes 40 to 47, high byte first.
    EXPECT_EQ(r[0], 0x23);
    for (size_t i = 1; i < 40; ++i)
        EXPECT_EQ(r[i], 0) << i;
    EXPECT_EQ(SntpPacket::ReadBigEndian32(r, 40), 0xE9A1B2C3u);
    EXPECT_EQ(SntpPacket::ReadBigEndian32(r, 44), 0x12345678u);
}

TEST(SntpPacket, FractionsTurnIntoTruncatedMilliseconds) {
    // The last row needs 64-bit arithmetic: 4294967295 s times 1000 is 4294967295000 ms, far
    // beyond 32 bits. In the second row the fraction comes to 999.99... ms and is cut, not
    // rounded.
    const std::pair<uint64_t, uint64_t> cases[] = {
        {(5ull << 32) | 0x80000000u, 5500},  // 2^31: exactly half a second
        {(5ull << 32) | 0xFFFFFFFFu, 5999},  // 2^32 - 1: 999 ms, never a whole second
        {(5ull << 32), 5000},
        {0xFFFFFFFFull << 32, 0xFFFFFFFFull * 1000},
    };
    for (const auto& [timestamp, ms] : cases)
        EXPECT_EQ(SntpPacket::ToMilliseconds(timestamp), ms) << std::hex << timestamp;
}

struct ReplyCase {
    const char* name;
    // Edits a good answer in place, so a rejected row fails because of this edit alone.
    std::function<void(std::vector<uint8_t>&)> change;
    bool accepted;
};

class SntpReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SntpReply, OnlyAServersAnswerToOurRequestIsRead) {
    std::vector<uint8_t> answer = GoodAnswer();
    GetParam().change(answer);
    const std::optional<uint64_t> ms = SntpPacket::ReadReply(answer, kOurTransmit);
    EXPECT_EQ(ms.has_value(), GetParam().accepted);
    if (ms) {
        // Accepted rows must still yield the server's time, which shows that a changed header byte
        // or extra trailing bytes do not disturb the transmit field.
        EXPECT_EQ(*ms, SntpPacket::ToMilliseconds(kServerTime));
    }
}

// The first byte packs leap (2 bits), version (3) and mode (3): 0x1C is version 3 and mode 4
// (server), 0x14 and 0x2C are versions 2 and 5, and 0x25 is mode 5. Setting 0xC0 gives leap 3, an
// unsynchronised clock. Strata 1 to 15 pass, while 0 and 16 do not. Bytes 24 to 31 are the origin,
// which must equal our transmit time to the last bit, and bytes 40 to 47 are the server's transmit
// time.
INSTANTIATE_TEST_SUITE_P(
    Answers, SntpReply,
    ::testing::Values(ReplyCase{"Good", [](std::vector<uint8_t>&) {}, true},
                      ReplyCase{"Version3", [](std::vector<uint8_t>& r) { r[0] = 0x1C; }, true},
                      ReplyCase{"LongerThan48", [](std::vector<uint8_t>& r) { r.resize(68, 0xAA); }, true},
                      ReplyCase{"Stratum15", [](std::vector<uint8_t>& r) { r[1] = 15; }, true},
                      ReplyCase{"Leap1", [](std::vector<uint8_t>& r) { r[0] |= 0x40; }, true},
                      ReplyCase{"Bytes47", [](std::vector<uint8_t>& r) { r.resize(47); }, false},
                      ReplyCase{"Empty", [](std::vector<uint8_t>& r) { r.clear(); }, false},
                      ReplyCase{"ClientMode", [](std::vector<uint8_t>& r) { r[0] = 0x23; }, false},
                      ReplyCase{"BroadcastMode", [](std::vector<uint8_t>& r) { r[0] = 0x25; }, false},
                      ReplyCase{"Version2", [](std::vector<uint8_t>& r) { r[0] = 0x14; }, false},
                      ReplyCase{"Version5", [](std::vector<uint8_t>& r) { r[0] = 0x2C; }, false},
                      ReplyCase{"Stratum0KissOfDeath", [](std::vector<uint8_t>& r) { r[1] = 0; }, false},
                      ReplyCase{"Stratum16", [](std::vector<uint8_t>& r) { r[1] = 16; }, false},
                      ReplyCase{"Unsynchronised", [](std::vector<uint8_t>& r) { r[0] |= 0xC0; }, false},
                      ReplyCase{"ZeroTransmit",
                                [](std::vector<uint8_t>& r) { std::fill(r.begin() + 40, r.begin() + 48, 0); },
                                false},
                      ReplyCase{"WrongOrigin", [](std::vector<uint8_t>& r) { r[31] ^= 1; }, false},
                      ReplyCase{"NoOrigin",
                                [](std::vector<uint8_t>& r) { std::fill(r.begin() + 24, r.begin() + 32, 0); },
                                false}),
    testsupport::CaseName());

// Queries on the calling thread against a local server.
std::optional<uint64_t> Ask(uint16_t port, int timeoutMs = 500) {
    SntpQuery query("127.0.0.1", port, timeoutMs);
    // Run blocks until the query has ended. The query must count as done even when it failed; an
    // empty result is what tells failure from success.
    query.Run();
    EXPECT_TRUE(query.IsDone());
    return query.result();
}

class SntpQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is static and outlives a test, so its old value is kept for TearDown, which
        // gtest also runs after a failed or skipped body.
        wasEnabled_ = NetworkAccess::enabled();
        NetworkAccess::SetEnabled(true);
    }
    void TearDown() override { NetworkAccess::SetEnabled(wasEnabled_); }
    bool wasEnabled_ = true;
};

TEST_F(SntpQueryTest, ARealNtpServerGivesTheTimeOfItsClock) {
    testsupport::ChronyServer chrony;
    if (!chrony.available()) GTEST_SKIP() << "chronyd is not installed";
    std::optional<uint64_t> ms;
    // chronyd may take a moment after its pid file to answer; a refused query comes back at once,
    // so wait a little between tries (about 10 s at most in all, on a busy machine).
    for (int i = 0; i < 28 && !ms; ++i) {
        // At worst 28 tries of 250 ms plus 100 ms of sleep, or 9.8 s.
        ms = Ask(chrony.port(), 250);
        if (!ms) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(ms);
    // NTP counts from 1900 and Unix time from 1970, so the gap between the epochs is taken off.
    // Both operands are signed because the difference from the local clock may fall on either side
    // of zero.
    const int64_t unixMs =
        static_cast<int64_t>(*ms) - static_cast<int64_t>(SntpPacket::kUnixEpochSeconds) * 1000;
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    EXPECT_LT(std::llabs(unixMs - nowMs), 5000) << "its clock is the system clock";
}

TEST_F(SntpQueryTest, ForgedAndBrokenAnswersGiveNoResult) {
    using Answer = testsupport::SntpResponder::Answer;
    const std::pair<const char*, Answer> cases[] = {
        {"an echo of the request", [](const std::vector<uint8_t>& q) { return q; }},
        {"47 bytes",
         [](const std::vector<uint8_t>& q) {
             auto r = testsupport::ServerAnswer(q, kServerTime);
             r.resize(47);
             return r;
         }},
        {"a zero transmit time",
         [](const std::vector<uint8_t>& q) { return testsupport::ServerAnswer(q, 0); }},
        {"another origin",
         [](const std::vector<uint8_t>& q) {
             auto r = testsupport::ServerAnswer(q, kServerTime);
             // Byte 30 lies inside the origin field, so one flipped bit there makes this an answer
             // to some other request.
             r[30] ^= 0x10;
             return r;
         }},
        {"no answer", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; }},
    };
    for (const auto& [what, answer] : cases) {
        testsupport::SntpResponder responder(answer);
        ASSERT_TRUE(responder.ok());
        EXPECT_FALSE(Ask(responder.port(), 300)) << what;
        // Proves that the query reached the responder, so the empty result is not merely a request
        // that was never sent.
        EXPECT_GE(responder.received(), 1) << what;
    }
}

TEST_F(SntpQueryTest, AGoodAnswerFromOurResponderIsRead) {
    testsupport::SntpResponder responder(
        [](const std::vector<uint8_t>& q) { return testsupport::ServerAnswer(q, kServerTime); });
    EXPECT_EQ(Ask(responder.port()), SntpPacket::ToMilliseconds(kServerTime));
}

TEST_F(SntpQueryTest, NoNetworkAndNoEngineEndAtOnceWithoutResult) {
    NetworkAccess::SetEnabled(false);
    EXPECT_FALSE(Ask(123));
    // Back on, so that the empty record below is owed to the missing engine and not to the switch.
    NetworkAccess::SetEnabled(true);
    // No engine runs here, so there is no worker pool: the record comes back done and empty.
    const std::shared_ptr<SntpQuery> q = SntpQuery::Start("127.0.0.1", 123, 100);
    EXPECT_TRUE(q->IsDone());
    EXPECT_FALSE(q->result());
}

}  // namespace
