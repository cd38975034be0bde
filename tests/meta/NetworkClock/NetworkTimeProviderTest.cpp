/*
 * Checks how the provider turns answers from HTTP date headers, JSON services and SNTP into an
 * offset from the device clock. The device clock is pinned to 09:00 and local servers stand in for
 * the network, each giving a different hour, so the offset alone tells which source was used.
 * Every provider test starts a warm-up, steps frames until it ends, then reads the offset, the
 * request counts and the number of OnTimeReady events. The conversions behind the SNTP answer are
 * checked separately, without an engine.
 */
#include "meta/NetworkClock/NetworkTimeProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Core.h"
#include "engine/net/Sntp.h"
#include "meta/NetworkClock/UtcClock.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/SntpResponder.h"

using namespace engine;

namespace {

// For real dates only: the optional from FromDateTime is dereferenced without a check.
int64_t At(int y, int mo, int d, int h, int mi, int s) {
    return *UtcClock::FromDateTime(y, mo, d, h, mi, s);
}

// NTP 32.32 time of a moment given in UTC ticks.
uint64_t NtpOf(int64_t ticks) {
    // NTP counts seconds from 1900 in the upper 32 bits and the fraction in the lower 32. Any part
    // of a second in ticks is dropped here, so a test that wants a fraction ORs it in. The seconds
    // fit in 32 bits until early 2036; after that the shift would cut off the top bit.
    const int64_t epoch1900 = At(1900, 1, 1, 0, 0, 0);
    const uint64_t seconds = static_cast<uint64_t>((ticks - epoch1900) / UtcClock::kTicksPerSecond);
    return seconds << 32;
}

class NetworkTimeProviderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // All expected offsets are measured from this moment: an answer of 10:00 means one hour
        // and 11:00 means two.
        UtcClock::PinDeviceNow(At(2025, 1, 1, 9, 0, 0));
        server.http().Get("/date", [this](const httplib::Request&, httplib::Response& res) {
            ++asked["/date"];
            res.set_header("Date", "Wed, 01 Jan 2025 10:00:00 GMT");
        });
        // Carries a good Date header on purpose: with status 503 it must not be used.
        server.http().Get("/error", [this](const httplib::Request&, httplib::Response& res) {
            ++asked["/error"];
            res.status = 503;
            res.set_header("Date", "Wed, 01 Jan 2025 10:00:00 GMT");
        });
        // The unixtime member disagrees with utc_datetime, so a provider that read it would end up
        // with a quite different offset.
        server.http().Get("/api/timezone/Etc/UTC", [this](const httplib::Request&, httplib::Response& res) {
            ++asked["/api/timezone/Etc/UTC"];
            res.set_content(R"({"utc_datetime":"2025-01-01T11:00:00.000000+00:00","unixtime":1})",
                            "application/json");
        });
        server.http().Get("/api/json/utc/now", [this](const httplib::Request&, httplib::Response& res) {
            ++asked["/api/json/utc/now"];
            res.set_content(R"({"currentDateTime":"2025-01-01T12:00Z"})", "application/json");
        });
        // The blank after the colon is valid JSON, but the member search accepts only the exact
        // spelling without it.
        server.http().Get("/blank", [this](const httplib::Request&, httplib::Response& res) {
            ++asked["/blank"];
            res.set_content(R"({"utc_datetime": "2025-01-01T11:00:00+00:00"})", "application/json");
        });
        // kMaxAnswerBytes blanks push the member beyond the size limit. The JSON itself is good,
        // so only the limit can make this source fail.
        server.http().Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            ++asked["/huge"];
            res.set_content(std::string(NetworkTimeProvider::kMaxAnswerBytes, ' ') +
                                R"({"utc_datetime":"2025-01-01T11:00:00+00:00"})",
                            "application/json");
        });
        ASSERT_TRUE(server.Start());
        options_.network = true;
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Unpinned only after the base has shut down, so the components see the pinned time to the
        // end and later tests get the real clock back.
        UtcClock::PinDeviceNow(std::nullopt);
    }
    NetworkTimeProvider* MakeProvider(std::vector<HttpTimeSource> sources, uint16_t ntpPort) {
        GameObject* go = GameObject::Create("NetworkTimeProvider");
        auto* p = go->AddComponent<NetworkTimeProvider>();
        p->httpDateUrls = std::move(sources);
        p->ntpServer = "127.0.0.1";
        p->ntpPort = ntpPort;
        // Short, to keep the tests quick; the silent-server test sets its own.
        p->ntpTimeoutMs = 400;
        // Held in a member because the subscription has to outlive this call for the events to be
        // counted.
        readySub = p->OnTimeReady.Subscribe([this] { ++ready; });
        return p;
    }
    // Steps frames on the wall clock until the warm-up ends (10 s at most).
    void StepUntilIdle(NetworkTimeProvider* p) {
        const auto start = std::chrono::steady_clock::now();
        while (p->IsWarming() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A port with no listener, so the connection is refused rather than left to time out.
    std::string Dead() const {
        return "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/";
    }
    HttpTimeSource Date(const std::string& path) {
        return {server.Url(path), HttpTimeSourceKind::DateHeader, ""};
    }
    HttpTimeSource Json(const std::string& path, const std::string& member) {
        return {server.Url(path), HttpTimeSourceKind::JsonMember, member};
    }

    testsupport::LoopbackHttpServer server;
    // operator[] creates a counter at zero, so a path that was not requested compares equal to 0.
    std::map<std::string, std::atomic<int>> asked;
    int ready = 0;
    Subscription readySub;
};

TEST_F(NetworkTimeProviderTest, SourcesAreAskedInOrderUntilOneAnswers) {
    // 1 << 63 is 2^31 seconds after 1900, a moment in 1968, so an offset taken from this server
    // could not be mistaken for one from the list.
    testsupport::SntpResponder ntp(
        [](const std::vector<uint8_t>& q) { return testsupport::ServerAnswer(q, 1ull << 63); });
    NetworkTimeProvider* p = MakeProvider({{Dead(), HttpTimeSourceKind::DateHeader, ""},
                                           Date("/error"),
                                           Json("/api/timezone/Etc/UTC", "utc_datetime"),
                                           Json("/api/json/utc/now", "currentDateTime")},
                                          ntp.port());
    p->StartWarmupIfNeeded();
    EXPECT_TRUE(p->IsWarming());
    StepUntilIdle(p);
    ASSERT_TRUE(p->HasAccurateTime());
    EXPECT_EQ(p->OffsetTicks(), 2 * UtcClock::kTicksPerHour)
        << "the JSON service's 11:00 against the device's 09:00";
    EXPECT_EQ(p->NetworkUtc(), At(2025, 1, 1, 11, 0, 0));
    EXPECT_EQ(asked["/error"], 1);
    EXPECT_EQ(asked["/api/json/utc/now"], 0) << "the fourth source is not asked";
    EXPECT_EQ(ntp.received(), 0) << "nor the SNTP server";
    EXPECT_EQ(ready, 1);

    // After a success, a new warm-up asks the first source only, answered or not.
    p->httpDateUrls[0] = Date("/date");
    p->StartWarmupIfNeeded();
    StepUntilIdle(p);
    EXPECT_EQ(asked["/date"], 1);
    EXPECT_EQ(asked["/error"], 1);
    EXPECT_EQ(p->OffsetTicks(), UtcClock::kTicksPerHour);
    EXPECT_EQ(ready, 2);
}

TEST_F(NetworkTimeProviderTest, MalformedAnswersGiveNoTimeAndSntpIsAskedLast) {
    testsupport::SntpResponder ntp([](const std::vector<uint8_t>& q) {
        // The low half 0x80000000 is half of 2^32, which is half a second: the server says
        // 09:30:00.5.
        return testsupport::ServerAnswer(q, NtpOf(At(2025, 1, 1, 9, 30, 0)) | 0x80000000u);
    });
    // Three ways to fail: a blank after the colon, an answer over the size limit, and a good
    // answer that lacks the member asked for.
    NetworkTimeProvider* p = MakeProvider({Json("/blank", "utc_datetime"), Json("/huge", "utc_datetime"),
                                           Json("/api/json/utc/now", "utc_datetime")},
                                          ntp.port());
    p->StartWarmupIfNeeded();
    StepUntilIdle(p);
    EXPECT_EQ(asked["/blank"], 1);
    EXPECT_EQ(asked["/huge"], 1);
    EXPECT_EQ(asked["/api/json/utc/now"], 1);
    EXPECT_EQ(ntp.received(), 1);
    ASSERT_TRUE(p->HasAccurateTime());
    // Ticks are 100 ns, so 500 ms is 5,000,000 of them. The comparison can be exact because the
    // device clock is pinned.
    EXPECT_EQ(p->OffsetTicks(), 30 * 60 * UtcClock::kTicksPerSecond + 5'000'000) << "half an hour and 500 ms";
}

TEST_F(NetworkTimeProviderTest, ASilentSntpServerIsGivenUpAfterExactlyThreeSecondsOfRealTime) {
    // An empty reply stands for silence: the request is received and counted, but no answer comes.
    testsupport::SntpResponder ntp([](const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; });
    NetworkTimeProvider* p = MakeProvider({}, ntp.port());
    p->ntpTimeoutMs = 2500;
    EXPECT_DOUBLE_EQ(NetworkTimeProvider::NtpWaitLimitSeconds(p->ntpTimeoutMs), 3.0);
    p->StartWarmupIfNeeded();
    p->StartWarmupIfNeeded();  // one warm-up at a time
    // 179 frames are 2.983 s, just short of the limit of 3 s; the two frames below bring it to
    // 3.017 s.
    Step(179, 1.0f / 60.0f);
    EXPECT_TRUE(p->IsWarming());
    Time::SetTimeScale(0);  // the wait runs on real time
    Step(2, 1.0f / 60.0f);
    Time::SetTimeScale(1);
    EXPECT_FALSE(p->IsWarming());
    EXPECT_FALSE(p->HasAccurateTime());
    EXPECT_EQ(p->OffsetTicks(), 0);
    // The second call to StartWarmupIfNeeded sent nothing, because a warm-up was already running.
    EXPECT_EQ(ntp.received(), 1);
}

TEST_F(NetworkTimeProviderTest, AForgedSntpAnswerAfterAGoodOneKeepsTheGoodOffset) {
    std::atomic<bool> forge{false};
    testsupport::SntpResponder ntp([&forge](const std::vector<uint8_t>& q) {
        std::vector<uint8_t> r = testsupport::ServerAnswer(q, NtpOf(At(2025, 1, 1, 10, 0, 0)));
        // Bytes 24 to 31 of an SNTP answer repeat the transmit time of the request. Inverting one
        // byte guarantees a mismatch, so the client has to discard the answer.
        if (forge) r[24] ^= 0xFF;  // another origin: not the answer to our request
        return r;
    });
    NetworkTimeProvider* p = MakeProvider({}, ntp.port());
    p->StartWarmupIfNeeded();
    StepUntilIdle(p);
    ASSERT_EQ(p->OffsetTicks(), UtcClock::kTicksPerHour);
    forge = true;
    // The warm-up after a success asks the first source; with none, the SNTP server again.
    p->StartWarmupIfNeeded();
    StepUntilIdle(p);
    EXPECT_EQ(ntp.received(), 2);
    EXPECT_EQ(p->OffsetTicks(), UtcClock::kTicksPerHour);
    // A failed warm-up keeps the earlier offset and raises no second event.
    EXPECT_EQ(ready, 1);
}

TEST(NetworkTimeProviderMath, SntpTimesBecomeTicksAndBytesSwap) {
    EXPECT_EQ(NetworkTimeProvider::TicksFromNtpMilliseconds(0), At(1900, 1, 1, 0, 0, 0));
    // 86,400,000 ms are one day, which leads to 2 January 1900, and the remaining 500 ms are
    // 5,000,000 ticks.
    EXPECT_EQ(NetworkTimeProvider::TicksFromNtpMilliseconds(86'400'500), At(1900, 1, 2, 0, 0, 0) + 5'000'000);
    // The largest input lies beyond what the clock can represent, so the result is empty rather
    // than a wrapped number.
    EXPECT_FALSE(NetworkTimeProvider::TicksFromNtpMilliseconds(UINT64_MAX));
    EXPECT_EQ(NetworkTimeProvider::SwapEndianness(0x11223344u), 0x44332211u);
    EXPECT_DOUBLE_EQ(NetworkTimeProvider::NtpWaitLimitSeconds(2500), 3.0);
    EXPECT_DOUBLE_EQ(NetworkTimeProvider::NtpWaitLimitSeconds(1000), 1.5);
}

}  // namespace
