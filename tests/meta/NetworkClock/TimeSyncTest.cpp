/*
 * Checks the UTC clock from three sides: the strict parser for HTTP dates, the rounding of the
 * request timeout, and whole syncs against a loopback server. The sync tests pin the device clock
 * at 09:00 while the server reports 10:00, so a good sync shows up as an offset of exactly one
 * hour and a failed first sync as zero. Ready flag and offset are static and outlive the component
 * that set them, so the tests reset them on both sides of a run. Requests take real time, so
 * frames are stepped with short sleeps until the clock reports ready.
 */
#include "meta/NetworkClock/TimeSync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/Core.h"
#include "meta/NetworkClock/HttpDate.h"
#include "meta/NetworkClock/UtcClock.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

using namespace engine;

namespace {

// Dereferences the optional unchecked, so pass only dates that exist on the calendar.
int64_t At(int y, int mo, int d, int h, int mi, int s) {
    return *UtcClock::FromDateTime(y, mo, d, h, mi, s);
}

TEST(HttpDate, ReadsOnlyTheExactFormWithADayNameThatFitsTheDate) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // The first second of year 1 maps to 0, so ticks count from there and 0 is a valid result;
    // that is why failure is an empty optional and not a zero. The rejected rows each break one
    // rule, such as a day name that contradicts the date, a blank after GMT, or a 30 February.
    const Case cases[] = {
        {"Wed, 01 Jan 2025 10:00:00 GMT", At(2025, 1, 1, 10, 0, 0)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", At(2024, 2, 29, 23, 59, 59)},
        {"Mon, 01 Jan 0001 00:00:00 GMT", 0},
        {"Fri, 31 Dec 9999 23:59:59 GMT", At(9999, 12, 31, 23, 59, 59)},
        {"Thu, 01 Jan 2025 10:00:00 GMT", std::nullopt},   // 1 January 2025 was a Wednesday
        {"Wed, 1 Jan 2025 10:00:00 GMT", std::nullopt},    // one-digit day
        {"wed, 01 jan 2025 10:00:00 GMT", std::nullopt},   // lower case
        {"Wed, 01 Jan 2025 10:00:00 UTC", std::nullopt},   // not GMT
        {"Wed, 01 Jan 2025 10:00:00 GMT ", std::nullopt},  // trailing blank
        {"Wednesday, 01-Jan-25 10:00:00 GMT", std::nullopt},
        {"2025-01-01T10:00:00Z", std::nullopt},
        {"Sat, 30 Feb 2025 10:00:00 GMT", std::nullopt},
        {"Wed, 01 Jan 2025 24:00:00 GMT", std::nullopt},
        {"Wed, 01 Jan 2025 10:60:00 GMT", std::nullopt},
        {"Wed, 01 Jan 2025 1a:00:00 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHttpDate(c.text), c.expected) << c.text;
}

TEST(TimeSyncTimeout, RoundsToAWholeSecondWithHalvesToEvenAndAtLeastOne) {
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. 0.4 would round to 0 and
    // is raised to 1, as are negative values. NaN and infinity also end at 1, so a bad setting
    // cannot turn into an endless wait.
    const std::pair<float, int> cases[] = {{5.0f, 5},
                                           {2.5f, 2},
                                           {3.5f, 4},
                                           {4.4f, 4},
                                           {4.6f, 5},
                                           {1.5f, 2},
                                           {0.4f, 1},
                                           {0.0f, 1},
                                           {-3.0f, 1},
                                           {std::nanf(""), 1},
                                           {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(TimeSync::RequestTimeoutSeconds(seconds), expected) << seconds;
}

class TimeSyncTest : public testsupport::EngineTest {
protected:
    // The handlers and the network option are in place before the base SetUp runs, and the server
    // is already listening by the time a test asks for a URL.
    void SetUp() override {
        TimeSync::ResetClock();
        UtcClock::PinDeviceNow(At(2025, 1, 1, 9, 0, 0));
        server.http().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Wed, 01 Jan 2025 10:00:00 GMT");
        });
        server.http().Get("/malformed", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "2025-01-01 10:00:00");
        });
        // Carries a perfectly good Date, so only the status code can make the sync turn it down.
        server.http().Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_header("Date", "Wed, 01 Jan 2025 10:00:00 GMT");
        });
        server.http().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than both the 1 s timeout and the 1.7 s upper bound in the slow-server test,
            // so a sync that waited for the answer would fail there.
            std::this_thread::sleep_for(std::chrono::milliseconds(1800));
            res.set_header("Date", "Wed, 01 Jan 2025 10:00:00 GMT");
        });
        ASSERT_TRUE(server.Start());
        options_.network = true;
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The offset and the pinned device time are process-wide; left in place they would leak
        // into whichever test runs next.
        TimeSync::ResetClock();
        UtcClock::PinDeviceNow(std::nullopt);
    }
    // Builds the component on an inactive object so that the URL and timeout are set before
    // activation starts the sync. Set afterwards, they could miss the first request.
    TimeSync* MakeSync(const std::string& url, float timeout = 5) {
        GameObject* go = GameObject::Create("TimeSync");
        go->SetActive(false);
        auto* sync = go->AddComponent<TimeSync>();
        sync->timeUrl = url;
        sync->timeoutSeconds = timeout;
        go->SetActive(true);
        return sync;
    }
    // Steps frames on the wall clock until the clock is ready (10 s at most); the wall seconds.
    double StepUntilReady() {
        const auto start = std::chrono::steady_clock::now();
        // The sleep gives the request real time to progress, since stepping frames alone would
        // just spin. The 10 s limit makes a sync that does not finish show up as a failed
        // expectation in the caller instead of a hang.
        while (!TimeSync::IsReady() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    testsupport::LoopbackHttpServer server;
};

// Follows one sync from start to end: device time while the request runs, then device time plus
// the offset. With the device at 09:00 and the header at 10:00 the offset is one hour, and moving
// the device to 09:30 makes the clock read 10:30 without another request.
TEST_F(TimeSyncTest, AGoodDateHeaderGivesTheServersTime) {
    MakeSync(server.Url("/"));
    EXPECT_FALSE(TimeSync::IsReady());
    EXPECT_EQ(TimeSync::NowUtc(), At(2025, 1, 1, 9, 0, 0)) << "the device time until the sync ends";
    Step();
    EXPECT_FALSE(TimeSync::IsReady()) << "not ready while the request runs";
    StepUntilReady();
    ASSERT_TRUE(TimeSync::IsReady());
    EXPECT_EQ(TimeSync::OffsetTicks(), UtcClock::kTicksPerHour);
    EXPECT_EQ(TimeSync::NowUtc(), At(2025, 1, 1, 10, 0, 0));
    UtcClock::PinDeviceNow(At(2025, 1, 1, 9, 30, 0));
    EXPECT_EQ(TimeSync::NowUtc(), At(2025, 1, 1, 10, 30, 0)) << "the offset follows the device clock";
}

// Ready means the attempt is over, not that it succeeded. Each case must still reach ready, or
// code waiting for the clock would be stuck, and must leave the offset at zero.
TEST_F(TimeSyncTest, AnythingButAGoodAnswerEndsReadyWithTheDeviceTime) {
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"malformed header", server.Url("/malformed")},
        {"server error", server.Url("/error")},
        {"no server", "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/"},
        {"not http", "ftp://127.0.0.1/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the ready flag left by the previous case; otherwise StepUntilReady would return
        // before this case had sent anything.
        TimeSync::ResetClock();
        TimeSync* sync = MakeSync(c.url);
        StepUntilReady();
        EXPECT_TRUE(TimeSync::IsReady());
        EXPECT_EQ(TimeSync::OffsetTicks(), 0);
        EXPECT_EQ(TimeSync::NowUtc(), UtcClock::DeviceNow());
        // The first live instance wins, so the old one has to go before the next case creates its
        // own.
        DestroyImmediate(&sync->gameObject());
    }
}

TEST_F(TimeSyncTest, ASlowServerIsGivenUpAfterTheTimeOut) {
    MakeSync(server.Url("/slow"), 1.0f);
    const double waited = StepUntilReady();
    EXPECT_TRUE(TimeSync::IsReady());
    EXPECT_EQ(TimeSync::OffsetTicks(), 0);
    // The window brackets the 1 s timeout: under 0.9 s the sync failed for some other reason, and
    // from 1.7 s on it may have waited for the answer due at 1.8 s. That answer has a valid date,
    // so the zero offset also shows it was not used.
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 1.7) << "gave up before the answer came";
}

TEST_F(TimeSyncTest, AFailedResyncKeepsTheLastGoodOffset) {
    TimeSync* sync = MakeSync(server.Url("/"));
    StepUntilReady();
    ASSERT_EQ(TimeSync::OffsetTicks(), UtcClock::kTicksPerHour);
    sync->timeUrl = server.Url("/malformed");
    // ForceSync drops the ready flag at once but leaves the offset alone, so the time stays right
    // by the last good sync while the new request runs and after it fails.
    sync->ForceSync();
    EXPECT_FALSE(TimeSync::IsReady());
    StepUntilReady();
    EXPECT_EQ(TimeSync::OffsetTicks(), UtcClock::kTicksPerHour) << "a failure says nothing about the clock";
    EXPECT_EQ(TimeSync::NowUtc(), At(2025, 1, 1, 10, 0, 0));
}

TEST_F(TimeSyncTest, TheFirstClockWinsAndWithoutOneNowIsTheDeviceTime) {
    TimeSync* first = MakeSync(server.Url("/"));
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<TimeSync>()->timeUrl = server.Url("/malformed");
    StepUntilReady();
    EXPECT_EQ(TimeSync::Instance.Get(), first);
    EXPECT_EQ(TimeSync::OffsetTicks(), UtcClock::kTicksPerHour) << "the duplicate never synced";
    // With no instance left, NowUtc goes back to the plain device time of 09:00, even though an
    // hour's offset had been learned.
    DestroyImmediate(&first->gameObject());
    EXPECT_EQ(TimeSync::NowUtc(), UtcClock::DeviceNow());
}

TEST(TimeSyncOffline, WithoutNetworkTheClockIsReadyAtOnceWithTheDeviceTime) {
    // No fixture is used here, so the test clears the static clock itself, before and after.
    TimeSync::ResetClock();
    Engine engine;  // headless: offline
    auto* sync = GameObject::Create("TimeSync")->AddComponent<TimeSync>();
    (void)sync;
    engine.StepFrames(3, 1.0f / 60.0f);
    EXPECT_TRUE(TimeSync::IsReady());
    EXPECT_EQ(TimeSync::OffsetTicks(), 0);
    TimeSync::ResetClock();
}

}  // namespace
