/*
 * Drives the rating prompt through simulated launches, days and play time, with the device clock
 * pinned and moved by hand. What the service remembers between launches sits in Prefs, so a launch
 * is simulated by destroying the object and building a new one, and tests read or plant the stored
 * keys directly. Two gates are told apart throughout: eligibility, which a forced prompt skips,
 * and the block set by an earlier prompt or a final answer, which holds even for a forced one. A
 * fake device records the store links instead of opening them.
 */
#include "meta/Rate/SmartRateCore.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/device/Device.h"
#include "engine/device/TestDevice.h"
#include "engine/ui/Text.h"
#include "meta/NetworkClock/UtcClock.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int64_t kDay = 24 * UtcClock::kTicksPerHour;
// The prompt's time stamp is kept as a 32-bit float, good to about two minutes.
constexpr int64_t kSlack = 2 * 60 * UtcClock::kTicksPerSecond;

int64_t At(int y, int mo, int d, int h, int mi, int s = 0) {
    return *UtcClock::FromDateTime(y, mo, d, h, mi, s);
}

class Rating : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        now = At(2025, 3, 1, 12, 0);
        UtcClock::PinDeviceNow(now);
        // The returned pointer is kept so that tests can read the recorded links and script
        // whether opening one succeeds.
        device = Device::Install(std::make_unique<TestDevice>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        UtcClock::PinDeviceNow(std::nullopt);
    }
    // One launch: a new service with its panel.
    SmartRateCore* Launch() {
        // Removes the previous service first, so one instance is alive per launch. Prefs are left
        // untouched, which is what lets the session count and the answers carry over.
        if (object) DestroyImmediate(object);
        object = GameObject::Create("SmartRate");
        // Kept inactive until the panel and texts are wired, because activation is what counts the
        // session and hides the panel.
        object->SetActive(false);
        auto* rate = object->AddComponent<SmartRateCore>();
        panel = GameObject::Create("RatePanel");
        rate->ratingPanel = panel;
        rate->titleText = GameObject::Create("Title", &panel->transform())->AddComponent<Text>();
        rate->messageText = GameObject::Create("Message", &panel->transform())->AddComponent<Text>();
        rate->messageText->text = "designed";
        // Turns off the timed launch check, so a prompt appears only when a test asks for it.
        rate->checkOnLaunch = false;
        object->SetActive(true);
        return rate;
    }
    // Moves the test's own time and pins it again; changing now alone would leave the service
    // seeing the old time.
    void Advance(int64_t ticks) {
        now += ticks;
        UtcClock::PinDeviceNow(now);
    }
    int64_t now = 0;
    TestDevice* device = nullptr;
    GameObject* object = nullptr;
    GameObject* panel = nullptr;
};

// Three sessions and 600 played seconds are in place, so the event count is the one threshold
// still short: one event is not enough, two are.
TEST_F(Rating, AsksOnlyOnceLaunchesPlayTimeAndEventsAllReachTheirThresholds) {
    Launch();
    Launch();
    SmartRateCore* rate = Launch();
    EXPECT_EQ(Prefs::GetInt("sr_sessions"), 3);
    EXPECT_FALSE(panel->activeSelf()) << "hidden at creation";
    Prefs::SetInt("sr_play_s", 600);
    rate->MarkSignificantEvent(0);  // counts as one
    EXPECT_EQ(Prefs::GetInt("sr_events"), 1);
    EXPECT_FALSE(rate->MeetsEligibility());
    EXPECT_FALSE(rate->TryPromptNow(false));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(rate->TryPromptNow(true)) << "force skips the thresholds";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rate->messageText->text, "designed") << "an empty pool leaves the designed text";
    EXPECT_TRUE(rate->IsBlocked()) << "a shown prompt stamps its time";
    // Present-day Unix seconds lie between 2^30 and 2^31, where neighbouring floats are 128 s
    // apart, so the stored stamp can be off by up to 64 s. The two-minute slack covers that, and
    // the pause is surely over.
    Advance(kDay + kSlack);
    rate->MarkSignificantEvent(1);
    EXPECT_TRUE(rate->MeetsEligibility());
    EXPECT_TRUE(rate->TryPromptNow(false));
}

TEST_F(Rating, RateNowAndNeverAskEndEveryPrompt) {
    for (const bool rateNow : {true, false}) {
        SCOPED_TRACE(rateNow ? "rate now" : "never ask");
        // Wipes the first answer, which would otherwise block the second pass through the loop.
        Prefs::DeleteAll();
        SmartRateCore* rate = Launch();
        ASSERT_TRUE(rate->TryPromptNow(true));
        if (rateNow)
            rate->RateNow();
        else
            rate->NeverAsk();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(Prefs::GetInt(rateNow ? "sr_rated" : "sr_never"), 1);
        // Far past the 3 and 7 day pauses, so the refusal must come from the stored answer and not
        // from a recent prompt. The fresh launch that follows shows that the answer is read back
        // from Prefs.
        Advance(400 * kDay);
        EXPECT_FALSE(rate->TryPromptNow(true));
        EXPECT_FALSE(Launch()->TryPromptNow(true));
    }
}

TEST_F(Rating, MaybeLaterWaitsLongerEachTime) {
    SmartRateCore* rate = Launch();
    ASSERT_TRUE(rate->TryPromptNow(true));
    rate->MaybeLater();  // T: the pause becomes 3 days
    EXPECT_EQ(Prefs::GetInt("sr_later_idx"), 1);
    // Stops ten minutes short of the pause, a margin well above the rounding of the stored stamp,
    // so the prompt is certainly still blocked. The next step crosses the end by the slack.
    Advance(3 * kDay - 10 * 60 * UtcClock::kTicksPerSecond);
    EXPECT_FALSE(rate->TryPromptNow(true));
    Advance(10 * 60 * UtcClock::kTicksPerSecond + kSlack);
    // Showing the prompt stamps a new start time but leaves the pause index at 1, so ignoring it
    // costs another 3 days and not 7.
    ASSERT_TRUE(rate->TryPromptNow(true));  // T + 3 days, ignored
    Advance(3 * kDay - 10 * 60 * UtcClock::kTicksPerSecond);
    EXPECT_FALSE(rate->TryPromptNow(true)) << "an ignored prompt blocks for the same pause";
    Advance(10 * 60 * UtcClock::kTicksPerSecond + kSlack);
    ASSERT_TRUE(rate->TryPromptNow(true));
    rate->MaybeLater();
    EXPECT_EQ(Prefs::GetInt("sr_later_idx"), 2);
    Advance(7 * kDay - 10 * 60 * UtcClock::kTicksPerSecond);
    EXPECT_FALSE(rate->TryPromptNow(true));
    // The index goes from 2 to 3 and then stays there, so further postponing cannot run past the
    // end of the pause list.
    rate->MaybeLater();
    rate->MaybeLater();
    EXPECT_EQ(Prefs::GetInt("sr_later_idx"), 3) << "stays on the last pause";
}

TEST_F(Rating, SequentialPoolsRotateAndPersistTheirPlace) {
    SmartRateCore* rate = Launch();
    rate->copyRotation = SmartRateCore::CopyRotation::Sequential;
    rate->titlePool = {"Bir", "İki", "Üç"};
    std::vector<std::string> titles;
    for (int i = 0; i < 4; ++i) {
        // Clears the stamp of the previous prompt; without this the second pass would be blocked
        // even when forced.
        Prefs::SetFloat("sr_last_prompt_unix", 0);
        ASSERT_TRUE(rate->TryPromptNow(true));
        titles.push_back(rate->titleText->text);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Bir", "İki", "Üç", "Bir"}));
    // Four prompts over three titles use places 0, 1, 2 and 0, so the stored place for the next
    // one is 1.
    EXPECT_EQ(Prefs::GetInt("sr_title_idx"), 1);
}

TEST_F(Rating, PlayTimeCountsWholeSecondsAndIsWrittenAtOnce) {
    SmartRateCore* rate = Launch();
    // 7200 frames of 1/60 s make 120 s. Thirty more add half a second that is held back, and the
    // next thirty complete second 121.
    Step(120 * 60, 1.0f / 60.0f);
    EXPECT_EQ(Prefs::GetInt("sr_play_s"), 120);
    Step(30, 1.0f / 60.0f);
    EXPECT_EQ(Prefs::GetInt("sr_play_s"), 120) << "the half second carries over";
    Step(30, 1.0f / 60.0f);
    EXPECT_EQ(Prefs::GetInt("sr_play_s"), 121);
    EXPECT_FALSE(Prefs::HasUnsavedChanges()) << "every counted second is flushed";
    (void)rate;
}

TEST_F(Rating, RateNowOpensTheStoreAppOrElseItsWebPage) {
    SmartRateCore* rate = Launch();
    rate->RateNow();
    const std::string package = Device::identifier();
    // With no success scripted, the store app link is tried first and the web page after it, both
    // for the device's own identifier. Once opening succeeds, the web page is left out.
    EXPECT_EQ(device->openedUrls,
              (std::vector<std::string>{"market://details?id=" + package,
                                        "https://play.google.com/store/apps/details?id=" + package}));
    device->openedUrls.clear();
    device->openUrl = [](std::string_view) { return true; };
    rate->androidPackageOverride = "com.example.other";
    rate->RateNow();
    EXPECT_EQ(device->openedUrls, std::vector<std::string>{"market://details?id=com.example.other"});
}

// Builds the service by hand because Launch turns the launch check off. The thresholds are planted
// in Prefs before activation, so the check finds them met.
TEST_F(Rating, TheLaunchCheckAsksAfterOneSecondOfRealTime) {
    Prefs::SetInt("sr_sessions", 5);
    Prefs::SetInt("sr_play_s", 6000);
    Prefs::SetInt("sr_events", 5);
    GameObject* go = GameObject::Create("SmartRate");
    go->SetActive(false);
    auto* rate = go->AddComponent<SmartRateCore>();
    GameObject* ratePanel = GameObject::Create("Panel");
    rate->ratingPanel = ratePanel;
    LogCapture log;
    go->SetActive(true);
    EXPECT_FALSE(ratePanel->activeSelf());
    // Stops game time to show that the delay runs on real time. 59 frames are about 0.98 s, just
    // short of the second, and two more bring it to about 1.02 s.
    Time::SetTimeScale(0);
    Step(59, 1.0f / 60.0f);
    EXPECT_FALSE(ratePanel->activeSelf());
    Step(2, 1.0f / 60.0f);
    // The time scale is global, so it is put back before the checks.
    Time::SetTimeScale(1);
    EXPECT_TRUE(ratePanel->activeSelf());
    EXPECT_TRUE(log.Contains("[SmartRate] TryPromptNow(force=False) blocked=False eligible=True"));
    EXPECT_TRUE(log.Contains("[SmartRate] Panel açıldı"));
}

}  // namespace
