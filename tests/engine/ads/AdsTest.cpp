/*
 * Runs the ad front against two backends: one that answers from a script, and one that waits real
 * frame counts and shows a card in the UI. Each fixture sets the engine up, installs its backend
 * and keeps a plain pointer to steer it. The Recorder supplies the load and reward callbacks,
 * subscribes to the loaded ad and lists what arrives in order. A test asks for a load, show or
 * close, runs frames with Step and then compares that list. The last test parses backend settings
 * from JSON without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/ads/DesktopAds.h"
#include "engine/ads/ScriptedAds.h"
#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records what reached the game, and on which thread.
struct Recorder {
    std::shared_ptr<LoadedAd> ad;
    std::string error;
    int loads = 0;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    std::vector<Subscription> subs;

    Ads::LoadedCallback OnLoaded() {
        // The callbacks capture this recorder by pointer, so it must stay in place and outlive the
        // ads that may still call it.
        return [this](std::shared_ptr<LoadedAd> loaded, const std::string& e) {
            ++loads;
            ad = std::move(loaded);
            error = e;
            threads.push_back(std::this_thread::get_id());
            // A failed load arrives as a null ad with the error text. It is still counted and its
            // thread noted, but there is nothing to subscribe to.
            if (!ad) return;
            subs.push_back(ad->OnOpened.Subscribe([this] { Note("opened"); }));
            subs.push_back(ad->OnClosed.Subscribe([this] { Note("closed"); }));
            subs.push_back(
                ad->OnShowFailed.Subscribe([this](const std::string& why) { Note("failed: " + why); }));
        };
    }
    std::function<void(const AdReward&)> OnReward() {
        return [this](const AdReward&) { Note("reward"); };
    }
    // The thread is noted for each event as well as for each load, so `threads` grows longer than
    // `events` and the two lists do not match by index.
    void Note(std::string what) {
        events.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
};

class ScriptedAdsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Install takes ownership and hands back a typed pointer. That pointer is only borrowed,
        // and is good for as long as this backend stays installed.
        ads = Ads::Install(std::make_unique<ScriptedAds>());
    }
    ScriptedAds* ads = nullptr;
    Recorder rec;
};

TEST_F(ScriptedAdsTest, AHeadlessEngineUsesTheScriptedBackend) {
    EXPECT_STREQ(Ads::backend()->Name(), "scripted");
}

TEST_F(ScriptedAdsTest, AFilledLoadArrivesOnTheNextFrameAndShowsOnce) {
    Ads::Load(AdFormat::Rewarded, "unit-r", rec.OnLoaded());
    EXPECT_EQ(rec.loads, 0);  // never inside the call
    Step();
    ASSERT_TRUE(rec.ad);
    EXPECT_EQ(rec.ad->format(), AdFormat::Rewarded);
    EXPECT_EQ(rec.ad->adUnitId(), "unit-r");
    EXPECT_TRUE(rec.ad->CanShow());
    rec.ad->Show(rec.OnReward());
    EXPECT_FALSE(rec.ad->CanShow());
    Step();
    // One frame carries the whole showing. The reward must come before the close, since the list
    // is compared in order.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "reward", "closed"}));
    // A spent ad answers a second Show through OnShowFailed. The earlier three events are still in
    // the list, so only the last one is checked.
    rec.ad->Show(rec.OnReward());
    Step();
    EXPECT_EQ(rec.events.back(), "failed: the ad was already shown");
    EXPECT_EQ(ads->loadRequests,
              (std::vector<std::pair<AdFormat, std::string>>{{AdFormat::Rewarded, "unit-r"}}));
}

TEST_F(ScriptedAdsTest, NoFillAndDelaysFollowTheScript) {
    // Entries are used up in order, one per load: the first request gets no fill, the second a
    // fill after two seconds.
    ads->loads.push_back({.fill = false, .delaySeconds = 0, .error = "No fill"});
    ads->loads.push_back({.fill = true, .delaySeconds = 2.0});
    Ads::Load(AdFormat::AppOpen, "unit-a", rec.OnLoaded());
    Step();
    EXPECT_EQ(rec.loads, 1);
    EXPECT_FALSE(rec.ad);
    EXPECT_EQ(rec.error, "No fill");

    Ads::Load(AdFormat::AppOpen, "unit-a", rec.OnLoaded());
    Step(119);  // 1.98 s of real time
    EXPECT_EQ(rec.loads, 1);
    // 119 + 2 = 121 frames are about 2.02 s, one frame past the two-second mark, so rounding in
    // the summed frame times cannot decide the result.
    Step(2);
    EXPECT_EQ(rec.loads, 2);
    EXPECT_TRUE(rec.ad);
}

TEST_F(ScriptedAdsTest, DuplicateRewardsReachTheCallerAsTheSdkSentThem) {
    ads->defaultShow.rewards = 2;
    Ads::Load(AdFormat::RewardedInterstitial, "unit-ri", rec.OnLoaded());
    Step();
    ASSERT_TRUE(rec.ad);
    rec.ad->Show(rec.OnReward());
    Step();
    // Paying once per watched ad is the game's rule; the front hides nothing.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "reward", "reward", "closed"}));
}

TEST_F(ScriptedAdsTest, AnAdClosedEarlyEarnsNothing) {
    // The showing stays open until CloseShowing is called, and no reward is paid while it is open.
    ads->defaultShow.close = false;
    Ads::Load(AdFormat::Rewarded, "unit-r", rec.OnLoaded());
    Step();
    rec.ad->Show(rec.OnReward());
    Step();
    EXPECT_TRUE(ads->IsShowing());
    ads->CloseShowing(/*rewarded=*/false);
    Step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(ScriptedAdsTest, CallbacksFromAWorkerThreadAreHandledOnTheMainThread) {
    ads->fromWorkerThread = true;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool initialised = false;
    Ads::Initialize([&] {
        initialised = true;
        rec.threads.push_back(std::this_thread::get_id());
    });
    Ads::Load(AdFormat::Rewarded, "unit-r", rec.OnLoaded());
    // With a worker thread involved, the frame in which the answer arrives is not fixed, so up to
    // five frames are allowed instead of exactly one.
    for (int i = 0; i < 5 && !rec.ad; ++i)
        Step();
    ASSERT_TRUE(rec.ad);
    EXPECT_TRUE(initialised);
    rec.ad->Show(rec.OnReward());
    for (int i = 0; i < 5 && rec.events.size() < 3; ++i)
        Step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "reward", "closed"}));
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(rec.threads.empty());
    for (std::thread::id id : rec.threads)
        EXPECT_EQ(id, mainThread);
}

TEST_F(ScriptedAdsTest, AFailedShowingIsReported) {
    // A showing that fails gives the failure alone: neither "opened" nor "closed" may appear
    // around it.
    ads->shows.push_back({.fail = true, .error = "internal error"});
    Ads::Load(AdFormat::AppOpen, "unit-a", rec.OnLoaded());
    Step();
    rec.ad->Show();
    Step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"failed: internal error"}));
}

TEST_F(ScriptedAdsTest, DroppingAnAdReleasesItInTheBackend) {
    Ads::Load(AdFormat::Rewarded, "unit-r", rec.OnLoaded());
    Step();
    EXPECT_EQ(ads->LoadedCount(), 1u);
    // The subscriptions go first, then the recorder's hold on the ad. The backend's count is read
    // one frame later.
    rec.subs.clear();
    rec.ad.reset();
    Step();
    EXPECT_EQ(ads->LoadedCount(), 0u);
}

class DesktopAdsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DesktopAdsSettings s;
        // At 60 frames a second the load takes 60 frames and the ad 300. The Step counts in the
        // tests below are worked out from these two values.
        s.loadDelaySeconds = 1.0;
        s.adSeconds = 5.0;
        ads = Ads::Install(std::make_unique<DesktopAds>(s));
    }
    void LoadOne(AdFormat format) {
        Ads::Load(format, "unit-test", rec.OnLoaded());
        // 61 frames are one more than the one-second delay needs.
        Step(61);
        ASSERT_TRUE(rec.ad) << rec.error;
    }
    DesktopAds* ads = nullptr;
    Recorder rec;
};

TEST_F(DesktopAdsTest, ALoadAnswersAfterTheDelay) {
    Ads::Load(AdFormat::Rewarded, "unit-test", rec.OnLoaded());
    Step(59);  // 0.98 s
    EXPECT_EQ(rec.loads, 0);
    Step(2);
    EXPECT_EQ(rec.loads, 1);
    EXPECT_TRUE(rec.ad);
}

TEST_F(DesktopAdsTest, ToldToFailItFindsNoAd) {
    // This changes the backend after it was installed, so settings() must give access to the
    // values in use and not to a copy.
    ads->settings().failLoads = true;
    Ads::Load(AdFormat::Rewarded, "unit-test", rec.OnLoaded());
    Step(61);
    EXPECT_EQ(rec.loads, 1);
    EXPECT_FALSE(rec.ad);
    EXPECT_EQ(rec.error, "No fill");
}

TEST_F(DesktopAdsTest, TheCardCoversEverythingUntilClosed) {
    GameObject* gameUi = GameObject::Create("GameCanvas");
    RectTransform::Of(*gameUi);
    // The game canvas gets a high order of its own, so the card has to sort above 100 to come last
    // in the list of root canvases.
    gameUi->AddComponent<Canvas>()->sortingOrder = 100;
    LoadOne(AdFormat::Rewarded);
    rec.ad->Show(rec.OnReward());
    Step();
    ASSERT_TRUE(ads->card());
    const std::vector<Canvas*> canvases = Canvas::ActiveRootCanvases();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(&canvases.back()->gameObject(), ads->card());
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll({640, 360});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "Backdrop");
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened"}));
}

TEST_F(DesktopAdsTest, WatchedToTheEndARewardedAdPaysOnceThenCloses) {
    LoadOne(AdFormat::Rewarded);
    rec.ad->Show(rec.OnReward());
    // 240 of the ad's 300 frames are 4 s, which leaves the one second that the countdown shows.
    Step(60 * 4);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened"}));
    Text* countdown = ads->card()->transform().Find("Panel/Countdown")->gameObject().GetComponent<Text>();
    EXPECT_EQ(countdown->text, "Reward in 1 s");
    // 240 + 62 = 302 frames, about 5.03 s, just past the end of the ad.
    Step(62);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "reward"}));
    EXPECT_EQ(countdown->text, "Reward earned");
    Step(120);
    EXPECT_EQ(rec.events.size(), 2u);  // the card waits for its close button
    ads->closeButton()->Press();
    Step(2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "reward", "closed"}));
    // Both the backend's pointer and the object itself must be gone after the close.
    EXPECT_FALSE(ads->card());
    EXPECT_FALSE(GameObject::Find("AdCard"));
}

TEST_F(DesktopAdsTest, ClosedEarlyItEarnsNothing) {
    LoadOne(AdFormat::RewardedInterstitial);
    rec.ad->Show(rec.OnReward());
    Step(60);
    ads->closeButton()->Press();
    // The card is closed after 1 s of 5. The 400 frames that follow are about 6.7 s, long enough
    // for a countdown that was still running to pay out late.
    Step(400);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(DesktopAdsTest, AnAppOpenAdNeverRewards) {
    LoadOne(AdFormat::AppOpen);
    rec.ad->Show(rec.OnReward());
    // 400 frames run past the 5 s after which a rewarded ad would have paid, and a reward callback
    // was passed, so its silence comes from the format.
    Step(400);
    ads->CloseCard();
    Step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(DesktopAdsTest, ALoadedAdExpires) {
    LoadOne(AdFormat::AppOpen);
    const auto loaded = std::chrono::system_clock::now();
    // Replacing the clock ages the ad without waiting. The start time is captured by value and was
    // read just after the load, so 3 h 59 min must still be valid while 5 h must not.
    ads->utcNow = [loaded] { return loaded + std::chrono::hours(3) + std::chrono::minutes(59); };
    EXPECT_TRUE(rec.ad->CanShow());
    ads->utcNow = [loaded] { return loaded + std::chrono::hours(5); };
    EXPECT_FALSE(rec.ad->CanShow());
    rec.ad->Show();
    Step();
    // An expired ad fails as "not ready", unlike one that was already shown, and no card is made
    // for it.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"failed: the ad is not ready"}));
    EXPECT_FALSE(ads->card());
}

struct SettingsCase {
    const char* json;
    bool ok;
};

TEST(DesktopAdsSettings, ParsesItsFileAndRefusesBrokenOnes) {
    // An empty object is accepted because every setting has a default. A wrong type, a negative
    // delay or a number too large to use refuses the whole file.
    const SettingsCase cases[] = {
        {R"({"loadDelaySeconds": 0.5, "failLoads": true, "adSeconds": 3, "expiryHours": 4})", true},
        {R"({})", true},
        {R"({"loadDelaySeconds": -1})", false},
        {R"({"adSeconds": "five"})", false},
        {R"({"failLoads": 1})", false},
        {R"({"expiryHours": 1e300})", false},
        {"not json", false},
    };
    for (const SettingsCase& c : cases) {
        std::string error;
        EXPECT_EQ(DesktopAdsSettings::Parse(c.json, error).has_value(), c.ok) << c.json;
    }
    std::string error;
    const auto s = DesktopAdsSettings::Parse(R"({"loadDelaySeconds": 0.5, "failLoads": true})", error);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->loadDelaySeconds, 0.5);
    EXPECT_TRUE(s->failLoads);
    // This key is absent from the JSON, so the default must come through.
    EXPECT_DOUBLE_EQ(s->adSeconds, 5.0);
}

}  // namespace
