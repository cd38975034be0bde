/*
 * Checks the once-in-24-hours gate on two difficulty modes and the button widget that shows it.
 * The gate keeps one decimal tick stamp per mode in the preferences and compares it with the
 * current time, which comes from the network clock once that is ready and from the device until
 * then. The tests pin the device time, so the hours pass by assignment and results can be compared
 * to the tick. The widget turns the same answer into a text, a colour and a clickable or dead
 * button, and refreshes on real time.
 */
#include "run/DailyGate/DailyModeGate.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/NetworkClock/TimeSync.h"
#include "meta/NetworkClock/UtcClock.h"
#include "run/DailyGate/DailyModeGateUI.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int64_t kSecond = UtcClock::kTicksPerSecond;
constexpr int64_t kHour = UtcClock::kTicksPerHour;
// The dereference relies on this being a valid date, since the conversion returns an optional.
const int64_t kStart = *UtcClock::FromDateTime(2025, 3, 10, 10, 0, 0);

class Gate : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The clock state and the pinned time are static, so they are set before each test and put
        // back after it. In TearDown the scene goes first, so whatever its objects do to the clock
        // while they are destroyed is reset afterwards.
        TimeSync::ResetClock();
        UtcClock::PinDeviceNow(kStart);
    }
    void TearDown() override {
        EngineTest::TearDown();
        TimeSync::ResetClock();
        UtcClock::PinDeviceNow(std::nullopt);
    }
    // A synchronised network clock (offline, so with a zero offset) after one frame.
    void MakeReadyClock() {
        GameObject::Create("TimeSync")->AddComponent<TimeSync>();
        Step();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(TimeSync::IsReady());
    }
};

// The time left is 24 h minus the time since the stamp, held between 0 and 24 h. Three hours after
// the stamp leaves 21 h. With the clock two days behind the stamp the plain sum would be 72 h, but
// the wait is cut to 24 h, so a wrong clock costs at most a day. Text that is not a plain decimal
// number within the date range counts as never played and opens the mode: kMaxTicks is still a
// stamp, kMaxTicks + 1 is not.
TEST_F(Gate, StoredStampsAtGivenTimes) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // none: no key
        int64_t now;
        int64_t remaining;
    };
    const std::string start = std::to_string(kStart);
    const Case cases[] = {
        {"never played", std::nullopt, kStart, 0},
        {"just started", start, kStart, 24 * kHour},
        {"three hours ago", start, kStart + 3 * kHour, 21 * kHour},
        {"thirty seconds to go", start, kStart + 24 * kHour - 30 * kSecond, 30 * kSecond},
        {"exactly 24 hours", start, kStart + 24 * kHour, 0},
        {"long ago", start, kStart + 400 * kHour, 0},
        {"clock moved back two days", start, kStart - 48 * kHour, 24 * kHour},
        {"stamp far in the future", std::to_string(UtcClock::kMaxTicks), kStart, 24 * kHour},
        {"letters", "abc", kStart, 0},
        {"empty", "", kStart, 0},
        {"negative", "-5", kStart, 0},
        {"beyond the last date", std::to_string(UtcClock::kMaxTicks + 1), kStart, 0},
        {"beyond 64 bits", "99999999999999999999", kStart, 0},
        {"leading blank", " " + start, kStart, 0},
        {"plus sign", "+" + start, kStart, 0},
        {"fraction", start + ".5", kStart, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from empty preferences; otherwise a row without a key would read the
        // stamp of the row before it.
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetString(DailyModeGate::Key(DifficultyMode::Hayalet), *c.stored);
        UtcClock::PinDeviceNow(c.now);
        EXPECT_EQ(DailyModeGate::GetRemaining(DifficultyMode::Hayalet), c.remaining);
        // The mode opens exactly when nothing is left, so the row at 24 h sharp is already open.
        EXPECT_EQ(DailyModeGate::IsAvailable(DifficultyMode::Hayalet), c.remaining == 0);
        EXPECT_TRUE(DailyModeGate::IsAvailable(DifficultyMode::Vurlo))
            << "the other gated mode has its own key";
    }
}

TEST_F(Gate, OnlyVurloAndHayaletAreGatedAndKeyedByName) {
    EXPECT_EQ(DailyModeGate::Key(DifficultyMode::Vurlo), "DMGATE_LAST_Vurlo");
    EXPECT_EQ(DailyModeGate::Key(DifficultyMode::Hayalet), "DMGATE_LAST_Hayalet");
    for (const DifficultyMode mode : kAllDifficultyModes) {
        const bool gated = mode == DifficultyMode::Vurlo || mode == DifficultyMode::Hayalet;
        EXPECT_EQ(DailyModeGate::IsGatedMode(mode), gated) << DifficultyModeName(mode);
        // Made anew for each mode, so it lists only the writes of the MarkPlayed below. Time
        // stands at kStart, which means a gated mode is closed right after it is marked, while an
        // ungated one writes nothing and stays open.
        PrefsJournal journal;
        DailyModeGate::MarkPlayed(mode);
        EXPECT_EQ(journal.Entries().empty(), !gated) << DifficultyModeName(mode);
        EXPECT_EQ(DailyModeGate::IsAvailable(mode), !gated) << DifficultyModeName(mode);
    }
    // Even with a fresh stamp planted under its name, an ungated mode stays open: the mode is
    // checked and not just the key.
    Prefs::SetString("DMGATE_LAST_Kolay", std::to_string(kStart));
    EXPECT_TRUE(DailyModeGate::IsAvailable(DifficultyMode::Kolay));
}

TEST_F(Gate, MarkPlayedStoresTheDecimalTicksAndFlushes) {
    PrefsJournal journal;
    DailyModeGate::MarkPlayed(DifficultyMode::Vurlo);
    // The order counts: the save after the set puts the stamp on disk at once, so closing the game
    // straight away does not give the day's play back.
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set DMGATE_LAST_Vurlo", "save"}));
    EXPECT_EQ(Prefs::GetString("DMGATE_LAST_Vurlo"), std::to_string(kStart));
    EXPECT_EQ(DailyModeGate::GetLastPlayedUtc(DifficultyMode::Vurlo), kStart);
    DailyModeGate::Clear(DifficultyMode::Vurlo);
    EXPECT_FALSE(Prefs::HasKey("DMGATE_LAST_Vurlo"));
    EXPECT_TRUE(DailyModeGate::IsAvailable(DifficultyMode::Vurlo));
}

TEST_F(Gate, TheSynchronisedNetworkClockWinsOverTheDevice) {
    DailyModeGate::MarkPlayed(DifficultyMode::Vurlo);
    // 30 h after the stamp the device alone would open the mode, which shows that an unready
    // network clock does not block the gate.
    UtcClock::PinDeviceNow(kStart + 30 * kHour);
    EXPECT_TRUE(DailyModeGate::IsAvailable(DifficultyMode::Vurlo)) << "clock not ready: the device decides";
    MakeReadyClock();
    EXPECT_EQ(DailyModeGate::NowUtc(), TimeSync::NowUtc());
}

// Parts of a second are cut off, not rounded: 21 h and 5.5 s read 21:00:05. Hours are not carried
// into days and may take more than two digits, as in 100:01:01, and a negative time reads as zero.
TEST(GateFormat, WholeHoursMinutesAndSecondsInTwoDigits) {
    const std::pair<int64_t, const char*> cases[] = {{0, "00:00:00"},
                                                     {30 * kSecond, "00:00:30"},
                                                     {21 * kHour + 5 * kSecond + kSecond / 2, "21:00:05"},
                                                     {24 * kHour, "24:00:00"},
                                                     {100 * kHour + 61 * kSecond, "100:01:01"},
                                                     {-kHour, "00:00:00"}};
    for (const auto& [ticks, text] : cases)
        EXPECT_EQ(DailyModeGate::FormatRemaining(ticks), text);
}

class GateWidget : public Gate {
protected:
    void Build(DifficultyMode mode) {
        GameObject* go = GameObject::Create("ModeButton");
        // The widget writes its text as soon as it is enabled, so its references and mode must be
        // set while the object is inactive. The tests read the text straight after this helper,
        // without a step.
        go->SetActive(false);
        button = go->AddComponent<Button>();
        text = GameObject::Create("Status", &go->transform())->AddComponent<Text>();
        widget = go->AddComponent<DailyModeGateUI>();
        widget->mode = mode;
        widget->targetButton = button;
        widget->statusText = text;
        go->SetActive(true);
    }
    Button* button = nullptr;
    Text* text = nullptr;
    DailyModeGateUI* widget = nullptr;
};

TEST_F(GateWidget, ShowsSyncingUntilTheClockIsReadyAndKeepsTheButtonOff) {
    Build(DifficultyMode::Vurlo);
    EXPECT_EQ(text->text, "Senkronize ediliyor...");
    // The colour is compared exactly: its green is 235/255 and its blue 4/255.
    EXPECT_EQ(text->color, Color(1, 0.92156863f, 0.015686275f, 1));
    // The widget is stricter than the gate, which falls back to the device time: until the network
    // clock is ready the button stays off, even for a mode that was never played.
    EXPECT_FALSE(button->interactable);
}

TEST_F(GateWidget, ReadyThenCountsDownOnRealTimeWhileGameTimeStands) {
    MakeReadyClock();
    Build(DifficultyMode::Hayalet);
    EXPECT_EQ(text->text, "Hazır");
    EXPECT_EQ(text->color, Color(0, 1, 0, 1));
    EXPECT_TRUE(button->interactable);

    DailyModeGate::MarkPlayed(DifficultyMode::Hayalet);
    // The network clock has a zero offset and so follows the pinned time. 30 s before the 24 h are
    // over the text must read 00:00:30, and the next pin, at 24 h sharp, must open the mode.
    UtcClock::PinDeviceNow(kStart + 24 * kHour - 30 * kSecond);
    // Stopping game time shows that the refresh runs on real time, as it must in a menu shown
    // while the game is paused. It is global, so it is set back at the end.
    Time::SetTimeScale(0);
    Step(16);  // past one refresh interval of real time
    EXPECT_EQ(text->text, "Kalan: 00:00:30");
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));
    EXPECT_FALSE(button->interactable);

    UtcClock::PinDeviceNow(kStart + 24 * kHour);
    Step(16);
    EXPECT_EQ(text->text, "Hazır");
    EXPECT_TRUE(button->interactable);
    Time::SetTimeScale(1);
}

TEST_F(GateWidget, AnUngatedModeIsAlwaysReadyAndADisabledWidgetStopsRefreshing) {
    MakeReadyClock();
    Build(DifficultyMode::Kolay);
    EXPECT_EQ(text->text, "Hazır");
    widget->SetEnabled(false);
    // A mark that a refresh would overwrite. It has to survive 30 steps while the widget is off,
    // although 16 already cover one interval; switching the widget on again refreshes it with no
    // step in between.
    text->text = "kept";
    Step(30);
    EXPECT_EQ(text->text, "kept");
    widget->SetEnabled(true);
    EXPECT_EQ(text->text, "Hazır");
}

}  // namespace
