/*
 * Tests how the desktop device opens links, reports reachability and keeps its device id. Links go
 * to an external opener program, which the fixture replaces by a small shell script that records
 * its arguments in args.txt; the tests then read that file or check that it is absent. The
 * script's exit code and sleep time select between success, failure and an opener that is still
 * running. Id tests work on files in the same per-test directory, which is removed afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/DeviceIdStore.h"
#include "engine/net/NetworkAccess.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// a missing file shows up as a failed comparison.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DesktopDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's directories.
        dir = fs::temp_directory_path() / ("kh_device_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // An opener that writes its argument count and arguments, one a line, then exits with `code`
    // after `sleepSeconds`.
    DesktopDevice::Options Opener(int code, const char* sleepSeconds = "0") {
        const fs::path script = dir / "opener.sh";
        std::ofstream out(script);
        // The count from $# is written first and replaces any older file; the arguments are then
        // appended. Quoting "$@" keeps an argument with spaces on one line.
        out << "#!/bin/sh\ncd '" << dir.string() << "'\nprintf '%s\\n' \"$#\" > args.txt\n"
            << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> args.txt; done\nsleep " << sleepSeconds
            << "\nexit " << code << "\n";
        // The script must be closed before it is started: the text has to be flushed, and Linux
        // refuses to execute a file that is still open for writing.
        out.close();
        fs::permissions(script, fs::perms::owner_all);
        DesktopDevice::Options o;
        o.opener = script.string();
        // Far longer than the default sleep of zero, so the device normally sees the script's exit
        // code before it stops waiting.
        o.openerWaitSeconds = 2.0;
        return o;
    }

    fs::path dir;
};

TEST_F(DesktopDeviceTest, TheOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    DesktopDevice device(Opener(0));
    // Holds a space, a semicolon, variable and command substitutions, quotes and a pipe, each of
    // which a shell would act on or split at.
    const std::string url =
        "https://example.test/a b?q=1;touch${IFS}pwned&x=$(touch pwned2)`touch pwned3`'\"|";
    EXPECT_TRUE(device.TryOpenUrl(url));
    // The leading 1 is the argument count: the whole link arrived as a single argument, byte for
    // byte.
    EXPECT_EQ(ReadAll(dir / "args.txt"), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));
    EXPECT_FALSE(fs::exists(dir / "pwned3"));
}

TEST_F(DesktopDeviceTest, AFailingOpenerIsReportedAsAFailure) {
    LogCapture capture;
    DesktopDevice device(Opener(4));
    EXPECT_FALSE(device.TryOpenUrl("mailto:help@example.test?subject=x"));
    // Shows that the script did run, so the failure comes from its exit code 4 and not from a
    // failed start.
    EXPECT_TRUE(fs::exists(dir / "args.txt"));
    EXPECT_TRUE(capture.ContainsFragment("could not open the link"));
}

TEST_F(DesktopDeviceTest, RefusedSchemesNeverStartTheOpener) {
    DesktopDevice device(Opener(0));
    // "-h" has no scheme and would look like an option to the opener, and the empty string has
    // nothing to open.
    for (const char* url : {"market://details?id=com.kilnhollow.game", "file:///etc/passwd", "-h", ""})
        EXPECT_FALSE(device.TryOpenUrl(url)) << url;
    EXPECT_FALSE(fs::exists(dir / "args.txt"));
}

TEST_F(DesktopDeviceTest, AMissingOpenerFailsCleanly) {
    LogCapture capture;
    DesktopDevice::Options o;
    o.opener = (dir / "no-such-opener").string();
    DesktopDevice device(o);
    EXPECT_FALSE(device.TryOpenUrl("https://example.test/"));
    EXPECT_TRUE(capture.ContainsFragment("[Device] could not start"));
}

TEST_F(DesktopDeviceTest, AnOpenerStillRunningCountsAsOpenedAndIsReapedLater) {
    DesktopDevice::Options o = Opener(0, "0.3");
    // The script sleeps 0.3 s but the device waits 0.02 s, so TryOpenUrl returns while the script
    // is still running and counts that as opened.
    o.openerWaitSeconds = 0.02;
    DesktopDevice device(o);
    EXPECT_TRUE(device.TryOpenUrl("https://example.test/"));
    EXPECT_EQ(device.RunningOpeners(), 1u);
    // The limit of ten seconds turns an opener that is never collected into a failed check instead
    // of an endless loop.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.RunningOpeners() > 0 && std::chrono::steady_clock::now() < limit) {
        device.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(device.RunningOpeners(), 0u);
}

TEST_F(DesktopDeviceTest, ThereAreNoSettingsScreensOnTheDesktop) {
    LogCapture capture;
    DesktopDevice device({});
    EXPECT_FALSE(device.TryOpenSettingsScreen("android.settings.WIFI_SETTINGS"));
    EXPECT_TRUE(capture.Contains(
        "[Device] no system settings screen \"android.settings.WIFI_SETTINGS\" on the desktop"));
}

TEST_F(DesktopDeviceTest, NoReachabilityWhileTheNetworkIsOff) {
    DesktopDevice device({});
    NetworkAccess::SetEnabled(false);
    EXPECT_EQ(device.NetworkReachability(), Reachability::None);
    // The switch is shared by the whole process, so it is turned on again for the tests that
    // follow.
    NetworkAccess::SetEnabled(true);
}

TEST_F(DesktopDeviceTest, TheDeviceIdIsStableAcrossLaunches) {
    DesktopDevice::Options o;
    // The "data" folder does not exist yet, so storing the id has to create it.
    o.idFile = dir / "data" / "device-id";
    std::string first;
    {
        // The scope ends the first device before the second is built, which leaves the file as the
        // link between them.
        DesktopDevice device(o);
        first = device.DeviceId();
        EXPECT_TRUE(DeviceIdStore::IsValid(first)) << first;
        EXPECT_EQ(device.DeviceId(), first);
    }
    DesktopDevice again(o);
    EXPECT_EQ(again.DeviceId(), first);
    // With an empty path there is no file to read the id back from, so each call makes a new one.
    EXPECT_NE(DeviceIdStore::LoadOrCreate({}), DeviceIdStore::LoadOrCreate({}));
}

TEST_F(DesktopDeviceTest, AnUnreadableIdFileIsKeptAsideAndReplaced) {
    LogCapture capture;
    const fs::path file = dir / "device-id";
    std::ofstream(file) << "not an id\n";
    const std::string id = DeviceIdStore::LoadOrCreate(file);
    EXPECT_TRUE(DeviceIdStore::IsValid(id));
    // The old content is moved to a neighbour with ".bad" added to its name, so nothing is lost
    // when the new id is written.
    EXPECT_EQ(ReadAll(fs::path(file.string() + ".bad")), "not an id\n");
    EXPECT_EQ(ReadAll(file), id + "\n");
    // A second call reads the replacement back and does not create yet another id.
    EXPECT_EQ(DeviceIdStore::LoadOrCreate(file), id);
    EXPECT_TRUE(capture.ContainsFragment("is unreadable"));
}

}  // namespace
