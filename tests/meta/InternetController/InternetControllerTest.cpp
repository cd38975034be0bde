/*
 * Runs the connectivity probe against an HTTP server on the loopback address, and the indicator
 * and popup against statuses set by hand. In the probe tests a controller asks a URL, the outcome
 * becomes a NetStatus, and one subscription to the static OnStatusChanged collects the changes in
 * a list for the tests to compare. The server answers in wall-clock time while the test itself
 * steps the frames, so these tests mostly step until a condition holds. The status widgets need no
 * server: SetStatus is called directly and the texts, colours and alpha are read back.
 */
#include "meta/InternetController/InternetController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/TestDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/InternetController/InternetIndicatorUI.h"
#include "meta/InternetController/InternetPopupUI.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

using namespace engine;

namespace {

class Connectivity : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // httplib routes HEAD requests to Get handlers too, so the method is checked here: a probe
        // sent as GET is answered 405 instead of the status the test has chosen.
        server.http().Get("/", [this](const httplib::Request& req, httplib::Response& res) {
            ++asked;
            res.status = req.method == "HEAD" ? status.load() : 405;
        });
        // 1600 ms outlasts the 1 s requestTimeout set in Make, so a probe of this path has to end
        // by its own time-out.
        server.http().Get("/stall", [](const httplib::Request&, httplib::Response&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1600));
        });
        ASSERT_TRUE(server.Start());
        // Set before the base SetUp so that the engine starts with networking already allowed.
        options_.network = true;
        EngineTest::SetUp();
        statusSub =
            InternetController::OnStatusChanged.Subscribe([this](NetStatus s) { events.push_back(s); });
    }
    // The object stays inactive until the fields are filled in, so the component first becomes
    // active with this URL and interval rather than its defaults. With run false, the only probes
    // are those a test starts itself.
    InternetController* Make(const std::string& url, bool run = true) {
        GameObject* go = GameObject::Create("InternetController");
        go->SetActive(false);
        auto* c = go->AddComponent<InternetController>();
        c->connectivityUrl = url;
        c->requestTimeout = 1;
        c->checkInterval = 0.25f;
        c->runOnStart = run;
        go->SetActive(true);
        return c;
    }
    // Steps frames of 1/60 s on the wall clock until `done` (5 s at most).
    template <class Pred>
    void StepUntil(Pred done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    testsupport::LoopbackHttpServer server;
    // Atomic because the server's handlers use them on its own threads while the test reads or
    // sets them.
    std::atomic<int> asked{0};
    std::atomic<int> status{200};
    std::vector<NetStatus> events;
    Subscription statusSub;
};

TEST_F(Connectivity, AnAnsweredProbeIsOnlineWithItsLatency) {
    InternetController* c = Make(server.Url("/"));
    EXPECT_EQ(c->Status(), NetStatus::Unknown);
    EXPECT_EQ(c->lastLatencyMs(), -1);
    StepUntil([&] { return c->Status() != NetStatus::Unknown; });
    EXPECT_EQ(c->Status(), NetStatus::Online);
    EXPECT_TRUE(c->IsOnline());
    EXPECT_GE(c->lastLatencyMs(), 0);
    EXPECT_EQ(events, std::vector<NetStatus>{NetStatus::Online});
}

TEST_F(Connectivity, ErrorsRefusalsAndStallsAreOffline) {
    const std::pair<const char*, std::string> cases[] = {
        {"503", server.Url("/")},
        {"refused", "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/"},
        {"stalled", server.Url("/stall")},
        {"not http", "file:///etc/passwd"},
    };
    // Concerns only the first case; the other three do not reach the "/" handler.
    status = 503;
    for (const auto& [what, url] : cases) {
        SCOPED_TRACE(what);
        events.clear();
        // A fresh controller starts from Unknown, so each case has a change to Offline to report.
        // Reusing one would leave the later cases without an event.
        InternetController* c = Make(url, false);
        bool ended = false;
        // The coroutine is a static function with parameters because parameters are copied into
        // its frame. The captures of a temporary lambda would be gone once the task was suspended.
        struct Probe {
            static Task Run(InternetController* c, bool* ended) {
                co_await c->CheckNow();
                *ended = true;
            }
        };
        c->StartTask(Probe::Run(c, &ended));
        StepUntil([&] { return ended; });
        EXPECT_TRUE(ended);
        EXPECT_EQ(c->Status(), NetStatus::Offline);
        EXPECT_EQ(c->lastLatencyMs(), -1);
        EXPECT_EQ(events, std::vector<NetStatus>{NetStatus::Offline});
        // The event is static, so a controller left over from one case could add its events to the
        // next.
        DestroyImmediate(&c->gameObject());
    }
}

TEST_F(Connectivity, ThreeOfflineProbesRaiseOneEventAndAirplaneModeSendsNothing) {
    auto* device = Device::Install(std::make_unique<TestDevice>());
    device->reachability = Reachability::None;
    InternetController* c = Make(server.Url("/"));
    Step(15 * 3);  // three probes, a quarter second apart
    EXPECT_EQ(c->Status(), NetStatus::Offline);
    // Offline is decided from the device's reachability alone; the server is up and would have
    // answered 200.
    EXPECT_EQ(asked, 0) << "no request while the device has no network";
    EXPECT_EQ(events, std::vector<NetStatus>{NetStatus::Offline});

    device->reachability = Reachability::LocalNetwork;
    StepUntil([&] { return c->IsOnline(); });
    EXPECT_EQ(events.back(), NetStatus::Online);
}

TEST(ConnectivityLimits, TimeOutsAreHeldToOneToThirtySeconds) {
    // Both bounds are themselves allowed: 30 stays 30, while 100 comes down to 30 and 0 and -4
    // come up to 1.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-4, 1}, {4, 4}, {30, 30}, {100, 30}};
    for (const auto& [given, used] : cases)
        EXPECT_EQ(InternetController::ClampTimeout(given), used) << given;
}

class ConnectivityWidgets : public testsupport::EngineTest {};

TEST_F(ConnectivityWidgets, TheIndicatorFollowsTheStatus) {
    GameObject* go = GameObject::Create("Indicator");
    go->SetActive(false);
    auto* indicator = go->AddComponent<InternetIndicatorUI>();
    indicator->label = go->AddComponent<Text>();
    go->SetActive(true);
    EXPECT_EQ(indicator->label->text, "…") << "no controller yet";
    EXPECT_EQ(indicator->label->color, InternetIndicatorUI::kUnknownColor);
    auto* controller = GameObject::Create("Controller")->AddComponent<InternetController>();
    // No frame is stepped between SetStatus and the checks, so the label has to change within the
    // call. It also has to follow a controller created after the indicator was switched on.
    controller->SetStatus(NetStatus::Online, 12);
    EXPECT_EQ(indicator->label->text, "ONLINE");
    EXPECT_EQ(indicator->label->color, indicator->onlineColor);
    controller->SetStatus(NetStatus::Offline, -1);
    EXPECT_EQ(indicator->label->text, "OFFLINE");
    EXPECT_EQ(indicator->label->color, indicator->offlineColor);
}

TEST_F(ConnectivityWidgets, ThePopupShowsWhileNotOnlineAndFadesOutOnRealTimeWhenOnline) {
    auto* controller = GameObject::Create("Controller")->AddComponent<InternetController>();
    // Without its own probes the status changes only where the test sets it.
    controller->runOnStart = false;
    GameObject* go = GameObject::Create("Popup");
    go->SetActive(false);
    auto* group = go->AddComponent<CanvasGroup>();
    auto* popup = go->AddComponent<InternetPopupUI>();
    popup->messageText = GameObject::Create("Message", &go->transform())->AddComponent<Text>();
    go->SetActive(true);
    EXPECT_EQ(popup->group.Get(), group) << "its own canvas group";
    EXPECT_EQ(popup->messageText->text, InternetPopupUI::kOfflineMessage) << "Unknown counts as not online";
    // 12 frames of 1/60 s are 0.2 s, by which time the popup must be fully shown.
    Step(12);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);

    controller->SetStatus(NetStatus::Offline, -1);
    EXPECT_TRUE(go->activeSelf()) << "a drop to offline changes nothing";
    // With game time stopped, only a fade on unscaled time can move. After 4 frames (0.067 s) it
    // is part way through its 0.15 s, and after 12 (0.2 s) it is over.
    Time::SetTimeScale(0);
    controller->SetStatus(NetStatus::Online, 5);
    Step(4);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_LT(group->alpha, 1);
    Step(8);
    Time::SetTimeScale(1);
    EXPECT_FALSE(go->activeSelf()) << "faded out over 0.15 s of real time, then deactivated";
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
}

TEST_F(ConnectivityWidgets, OpeningSettingsTriesThreeScreensThenWarns) {
    // Install takes ownership of the device; the returned pointer is kept to read the screens it
    // was asked for.
    auto* device = Device::Install(std::make_unique<TestDevice>());
    GameObject* go = GameObject::Create("Popup");
    auto* popup = go->AddComponent<InternetPopupUI>();
    LogCapture log;
    popup->OnClickOpenSettings();
    EXPECT_EQ(device->settingsScreens,
              (std::vector<std::string>{"android.settings.WIFI_SETTINGS",
                                        "android.settings.WIRELESS_SETTINGS", "android.settings.SETTINGS"}));
    EXPECT_TRUE(log.Contains("[InternetPopupUI] Android ayarlar açılamadı."));
    device->settingsScreens.clear();
    // Once a screen opens the search stops, so only the first name is recorded and the two
    // fallbacks are not tried.
    device->settingsScreenResult = true;
    popup->OnClickOpenSettings();
    EXPECT_EQ(device->settingsScreens, std::vector<std::string>{"android.settings.WIFI_SETTINGS"});
}

}  // namespace
