/*
 * Runs the static Device facade against the TestDevice backend, then checks the engine's pause and
 * quit signals and the parsing of application settings. Tests that script a device install a fresh
 * TestDevice and keep the plain pointer Install returns, to change what the backend answers or
 * read what it recorded. The pause test lets a component and an event subscriber write into one
 * vector, so their relative order can be compared. The quit test builds its own Engine in an inner
 * scope, because it looks at what is left once that engine is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/device/ApplicationSettings.h"
#include "engine/device/Device.h"
#include "engine/device/TestDevice.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Leads the component to the running test's local vector. It must be set before a pause is sent,
// since OnApplicationPause dereferences it without a null check.
std::vector<std::string>* g_order = nullptr;

class PauseListener : public Behaviour {
public:
    void OnApplicationPause(bool paused) override {
        g_order->push_back(paused ? "component paused" : "component resumed");
    }
};

class DeviceTest : public testsupport::EngineTest {};

TEST_F(DeviceTest, AHeadlessEngineRunsOnTheTestDevice) {
    EXPECT_STREQ(Device::backend().Name(), "test");
    EXPECT_EQ(Device::identifier(), "com.kilnhollow.game");
    EXPECT_EQ(Device::productName(), "Kilnhollow");
    EXPECT_EQ(Device::reachability(), Reachability::None);  // headless: the network is off
    EXPECT_FALSE(Device::TryOpenSettingsScreen("android.settings.SETTINGS"));
}

TEST_F(DeviceTest, TheTestDeviceRecordsLinksAndFailsAStoreLinkLikeTheDesktop) {
    auto* device = Device::Install(std::make_unique<TestDevice>());
    EXPECT_FALSE(Device::TryOpenUrl("market://details?id=com.kilnhollow.game"));
    EXPECT_TRUE(Device::TryOpenUrl("https://example.test/store/apps/details?id=com.kilnhollow.game"));
    // Overrides the answer for a web link. The attempt is still recorded, so openedUrls below
    // holds all three addresses, the refused ones included.
    device->openUrl = [](std::string_view) { return false; };
    EXPECT_FALSE(Device::TryOpenUrl("https://example.test/"));
    EXPECT_EQ(device->openedUrls,
              (std::vector<std::string>{"market://details?id=com.kilnhollow.game",
                                        "https://example.test/store/apps/details?id=com.kilnhollow.game",
                                        "https://example.test/"}));
    device->reachability = Reachability::Carrier;
    EXPECT_EQ(Device::reachability(), Reachability::Carrier);
    device->language = SystemLanguage::Turkish;
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Turkish);
}

TEST_F(DeviceTest, PauseAndResumeReachComponentsThenListeners) {
    std::vector<std::string> order;
    g_order = &order;
    GameObject::Create("Listener")->AddComponent<PauseListener>();
    Subscription sub = Device::OnApplicationPause.Subscribe(
        [&](bool paused) { order.push_back(paused ? "event paused" : "event resumed"); });
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    EXPECT_EQ(order, (std::vector<std::string>{"component paused", "event paused", "component resumed",
                                               "event resumed"}));
    // The vector dies with this function, so its address must not stay behind in the global.
    g_order = nullptr;
}

TEST(DeviceQuit, StoppingTheEngineRaisesQuitAndRestoresTheDefaultBackend) {
    int quits = 0;
    // Subscribed outside the inner scope so that the counter is still listening while the engine
    // is being destroyed.
    Subscription sub = Device::OnApplicationQuit.Subscribe([&] { ++quits; });
    {
        Engine engine(EngineOptions{});
        Device::Install(std::make_unique<TestDevice>())->deviceId = "scripted";
        EXPECT_EQ(Device::deviceUniqueIdentifier(), "scripted");
    }
    EXPECT_EQ(quits, 1);
    // The id was set on the installed TestDevice object, so a different answer shows that this
    // backend is no longer in use.
    EXPECT_NE(Device::deviceUniqueIdentifier(), "scripted");
}

struct SettingsCase {
    const char* json;
    bool ok;
    const char* packageId;
};

TEST(ApplicationSettings, ParsesItsFileAndRefusesBrokenOnes) {
    // A missing packageId falls back to the default, but one that is present and empty, or not a
    // string, refuses the whole file. A list at the top level and text cut off inside a string are
    // refused too.
    const SettingsCase cases[] = {
        {R"({"packageId": "com.example.x", "productName": "X"})", true, "com.example.x"},
        {R"({"productName": "Only"})", true, "com.kilnhollow.game"},
        {R"({})", true, "com.kilnhollow.game"},
        {R"({"packageId": ""})", false, ""},
        {R"({"packageId": 12})", false, ""},
        {R"([1, 2])", false, ""},
        {R"({"packageId": "com.)", false, ""},
    };
    for (const SettingsCase& c : cases) {
        std::string error;
        const std::optional<ApplicationSettings> s = ApplicationSettings::Parse(c.json, error);
        EXPECT_EQ(s.has_value(), c.ok) << c.json;
        if (s) {
            // Compared for accepted rows only; the empty packageId in the refused rows is a
            // filler.
            EXPECT_EQ(s->packageId, c.packageId);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
