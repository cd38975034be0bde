/*
 * Plays scripted input timelines through the running engine and compares what a component sees in
 * its Update, frame by frame. A test parses JSON into a timeline, starts playback, steps the
 * engine, and then reads the recorded frames by index. The recorder and the tests share the global
 * g_frames, which SetUp clears. The later tests feed malformed, oversized or extreme timelines to
 * ParseInputTimeline and TryPlayFile and check the error text or the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What one frame's Update saw.
struct Seen {
    std::vector<Touch> touches;
    // Down and up are true for the one frame of the change, while held stays true from the press
    // until the frame of the release.
    bool wDown = false, wHeld = false, wUp = false;
};

// One entry per recorded Update, so after a clear the index is the number of frames stepped since
// then. It is global because it has to be reached from both the component and the tests.
std::vector<Seen> g_frames;

// Reads input from inside Update, as game code would, so a test sees the state at that point of
// the frame and not what is left after the step.
class InputRecorder : public Behaviour {
public:
    void Update() override {
        Seen s;
        s.touches = Input::touches();
        s.wDown = Input::GetKeyDown(KeyCode::W);
        s.wHeld = Input::GetKey(KeyCode::W);
        s.wUp = Input::GetKeyUp(KeyCode::W);
        g_frames.push_back(s);
    }
};

class ScriptedInputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Set before the base SetUp so that the engine starts with this window. Positions given as
        // screen fractions scale by it: [0.1, 0.2] becomes pixel (100, 100).
        options_.windowWidth = 1000;
        options_.windowHeight = 500;
        EngineTest::SetUp();
        // The global outlives each test's engine, so frames from the previous test would shift the
        // indices if they stayed.
        g_frames.clear();
        GameObject::Create("recorder")->AddComponent<InputRecorder>();
    }
    void TearDown() override {
        // The presser is held in static state and may capture a test's locals by reference, so it
        // must be gone before another test can play a button event.
        ScriptedInput::SetButtonPresser(nullptr);
        EngineTest::TearDown();
    }
    void Play(const char* json) {
        std::string error;
        std::optional<InputTimeline> t = ParseInputTimeline(json, error);
        // A failed ASSERT returns from this helper alone, not from the calling test. The test then
        // runs on with no new timeline, so look at this message first when later checks fail as
        // well.
        ASSERT_TRUE(t) << error;
        ScriptedInput::Play(std::move(*t));
    }
    // Returns null when the finger has no touch in that frame. The pointer leads into the recorded
    // frame, and another Step may make g_frames grow and move its entries, so finish stepping
    // before calling this.
    static const Touch* Finger(const Seen& s, int id) {
        for (const Touch& t : s.touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

}  // namespace

// Frame 3 has no event, yet the finger is still down and reports Stationary. The delta on frame 2
// is (130 - 100, 60 - 50) = (30, 10). On frame 4 the touch is still listed, as Ended, and it is
// gone from frame 5 on.
TEST_F(ScriptedInputTest, TouchesArriveOnTheirFramesWithPhasesAndDeltas) {
    Play(R"({"events": [
        {"frame": 1, "type": "touchDown", "finger": 2, "position": [100, 50]},
        {"frame": 2, "type": "touchMove", "finger": 2, "position": [130, 60]},
        {"frame": 4, "type": "touchUp", "finger": 2, "position": [130, 60]}]})");
    Step(6);
    ASSERT_EQ(g_frames.size(), 6u);
    EXPECT_TRUE(g_frames[0].touches.empty());
    const Touch* began = Finger(g_frames[1], 2);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->phase, TouchPhase::Began);
    EXPECT_EQ(began->position, Vec2(100, 50));
    const Touch* moved = Finger(g_frames[2], 2);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    EXPECT_EQ(moved->deltaPosition, Vec2(30, 10));
    EXPECT_EQ(Finger(g_frames[3], 2)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Finger(g_frames[4], 2)->phase, TouchPhase::Ended);
    EXPECT_TRUE(g_frames[5].touches.empty());
    EXPECT_FALSE(ScriptedInput::isPlaying());
}

TEST_F(ScriptedInputTest, KeysGoDownAndUpByName) {
    // A bare list is accepted as well as an object with an "events" member.
    Play(R"([{"frame": 0, "type": "keyDown", "key": "W"}, {"frame": 2, "type": "keyUp", "key": "W"},
             {"frame": 3, "type": "key", "key": "W"}])");
    Step(5);
    ASSERT_EQ(g_frames.size(), 5u);
    EXPECT_TRUE(g_frames[0].wDown && g_frames[0].wHeld);
    EXPECT_TRUE(!g_frames[1].wDown && g_frames[1].wHeld);
    EXPECT_TRUE(g_frames[2].wUp && !g_frames[2].wHeld);
    // "key": down one frame, up the next.
    EXPECT_TRUE(g_frames[3].wDown);
    EXPECT_TRUE(g_frames[4].wUp);
}

TEST_F(ScriptedInputTest, TimesCountRealSecondsFromTheStartOfPlayback) {
    Step(3);  // playback starts later than the engine
    // Dropping the three earlier frames makes index 0 the first frame of playback. If times
    // counted from the engine's start, the tap would show up at index 27 instead of 30.
    g_frames.clear();
    Play(R"({"events": [{"time": 0.5, "type": "tap", "finger": 1, "position": [10, 10]}]})");
    // Just enough frames for the tap, which begins at index 30 and ends at index 31.
    Step(32);
    // At 60 frames a second the frame starting at 0.5 s is playback frame 30.
    for (size_t i = 0; i < g_frames.size(); ++i) {
        const Touch* t = Finger(g_frames[i], 1);
        if (i == 30) {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->phase, TouchPhase::Began);
        } else if (i == 31) {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->phase, TouchPhase::Ended);
        } else {
            EXPECT_EQ(t, nullptr) << "frame " << i;
        }
    }
}

TEST_F(ScriptedInputTest, DragMovesAStepAFrameInScreenFractions) {
    // In pixels the drag runs from (100, 100) to (500, 300), so each of its 4 frames moves by
    // (100, 50); after i = 2 the finger is at (300, 200). The press takes a frame of its own
    // before the moves and the release one after them, which puts Ended at index 5.
    Play(R"({"relative": true, "events": [
        {"frame": 0, "type": "drag", "finger": 3, "from": [0.1, 0.2], "to": [0.5, 0.6], "frames": 4}]})");
    Step(7);
    ASSERT_EQ(g_frames.size(), 7u);
    EXPECT_EQ(Finger(g_frames[0], 3)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(g_frames[0], 3)->position, Vec2(100, 100));
    for (int i = 1; i <= 4; ++i) {
        const Touch* t = Finger(g_frames[static_cast<size_t>(i)], 3);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->phase, TouchPhase::Moved);
        EXPECT_NEAR(t->position.x, 100 + 100 * i, 1e-3f);
        EXPECT_NEAR(t->position.y, 100 + 50 * i, 1e-3f);
    }
    EXPECT_EQ(Finger(g_frames[5], 3)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(g_frames[5], 3)->position, Vec2(500, 300));
    EXPECT_TRUE(g_frames[6].touches.empty());
}

TEST_F(ScriptedInputTest, ButtonsArePressedThroughTheRegisteredPresser) {
    std::vector<std::string> pressed;
    ScriptedInput::SetButtonPresser([&](std::string_view name) {
        // Copies the name into a string, because a string_view does not own its characters and the
        // vector is read after the call.
        pressed.emplace_back(name);
        // The result tells the player whether a button was found; false for 'Missing' leads to the
        // log line checked below.
        return name == "PlayButton";
    });
    Play(R"([{"frame": 1, "type": "button", "name": "PlayButton"},
             {"frame": 2, "type": "button", "name": "Missing"}])");
    LogCapture log;
    Step(1);
    // The first step plays frame 0, which has no events, so the presser must not have been called
    // yet.
    EXPECT_TRUE(pressed.empty());
    Step(1);
    EXPECT_EQ(pressed, std::vector<std::string>{"PlayButton"});
    Step(1);
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_TRUE(log.Contains("[ScriptedInput] no button named 'Missing' to press"));

    ScriptedInput::SetButtonPresser(nullptr);
    // A new Play counts its frames from 0 again, so this event is due on the very next step. With
    // no presser set, it is logged and skipped.
    Play(R"([{"frame": 0, "type": "button", "name": "PlayButton"}])");
    Step(1);
    EXPECT_TRUE(log.Contains("[ScriptedInput] nothing presses buttons; 'PlayButton' was not pressed"));
}

TEST_F(ScriptedInputTest, APresserThatRestartsPlaybackIsSafe) {
    // This Play call runs while the player is still working through the old timeline's frame 0, so
    // the event list is replaced under it. The second event of that frame, keyDown W, must be
    // dropped with the old list.
    ScriptedInput::SetButtonPresser([](std::string_view) {
        std::string error;
        ScriptedInput::Play(*ParseInputTimeline(R"([{"frame": 1, "type": "key", "key": "W"}])", error));
        return true;
    });
    Play(R"([{"frame": 0, "type": "button", "name": "Again"}, {"frame": 0, "type": "keyDown", "key": "W"}])");
    Step(4);
    // The old timeline's second event never ran; the new one plays from the next frame on, so its
    // frame 1 is the engine's third frame.
    EXPECT_FALSE(g_frames[0].wHeld);
    EXPECT_FALSE(g_frames[1].wHeld);
    EXPECT_TRUE(g_frames[2].wDown);
    EXPECT_TRUE(g_frames[3].wUp);
}

TEST_F(ScriptedInputTest, TryPlayFileReadsATimelineAndRefusesABrokenOne) {
    // The braces around each ofstream below close the file, so its contents are written out before
    // TryPlayFile reads them.
    const std::string path = GAME_BINARY_DIR "/scripted_input_test.json";
    { std::ofstream(path) << R"({"events": [{"frame": 0, "type": "keyDown", "key": "W"}]})"; }
    ASSERT_TRUE(ScriptedInput::TryPlayFile(path));
    EXPECT_TRUE(ScriptedInput::isPlaying());
    Step(1);
    EXPECT_TRUE(g_frames[0].wDown);
    // Playback ends with the last event of the timeline, even though W was pressed and never
    // released.
    EXPECT_FALSE(ScriptedInput::isPlaying());

    LogCapture log;
    { std::ofstream(path) << R"({"events": [{"frame": 0, "type": "keyDown", "key": "Enter"}]})"; }
    EXPECT_FALSE(ScriptedInput::TryPlayFile(path));
    // The parser's message names the event, and TryPlayFile puts the path in front, so the log
    // leads to the place in the file.
    EXPECT_TRUE(log.Contains("[ScriptedInput] " + path + ": event 0 has an unknown key 'Enter'"));
    EXPECT_FALSE(ScriptedInput::TryPlayFile(GAME_BINARY_DIR "/no_such_timeline.json"));
    EXPECT_TRUE(log.ContainsFragment("[ScriptedInput] cannot read"));
}

// A timeline that must be refused with exactly this error text. The text also goes into the test's
// name.
struct BadTimeline {
    const char* json;
    const char* error;
};

class InputTimelineRejects : public ::testing::TestWithParam<BadTimeline> {};

TEST_P(InputTimelineRejects, NamingTheEventAndTheProblem) {
    std::string error;
    EXPECT_FALSE(ParseInputTimeline(GetParam().json, error));
    EXPECT_EQ(error, GetParam().error);
}

// Events are counted from 0 in the messages: the tap without a position is second in its list and
// is reported as event 1. The "frames" rows sit just outside the range, at 0 and 100001. Several
// rows expect the same text, so the text alone could not tell the tests apart.
INSTANTIATE_TEST_SUITE_P(
    Timelines, InputTimelineRejects,
    ::testing::Values(
        BadTimeline{R"({"event": []})", "no \"events\" list"},
        BadTimeline{R"({"events": {}})", "the events must be a list"},
        BadTimeline{R"([{"frame": 0}])", "event 0 needs a \"type\""},
        BadTimeline{R"([{"frame": 0, "type": "swipe"}])", "event 0 has an unknown type 'swipe'"},
        BadTimeline{R"([{"type": "key", "key": "W"}])",
                    "event 0 needs exactly one of \"frame\" and \"time\""},
        BadTimeline{R"([{"frame": 1, "time": 1, "type": "key", "key": "W"}])",
                    "event 0 needs exactly one of \"frame\" and \"time\""},
        BadTimeline{R"([{"frame": -1, "type": "key", "key": "W"}])",
                    "event 0 has a bad \"frame\" (a whole number from 0)"},
        BadTimeline{R"([{"frame": 1.5, "type": "key", "key": "W"}])",
                    "event 0 has a bad \"frame\" (a whole number from 0)"},
        BadTimeline{R"([{"time": -2, "type": "key", "key": "W"}])",
                    "event 0 has a bad \"time\" (seconds from 0)"},
        BadTimeline{R"([{"frame": 0, "type": "key", "key": "W"}, {"frame": 1, "type": "tap"}])",
                    "event 1 needs a \"position\" [x, y]"},
        BadTimeline{R"([{"frame": 0, "type": "touchDown", "position": [1, "2"]}])",
                    "event 0 needs a \"position\" [x, y]"},
        BadTimeline{R"([{"frame": 0, "type": "touchDown", "finger": -1, "position": [1, 2]}])",
                    "event 0 has a bad \"finger\" (0 to 1000)"},
        BadTimeline{R"([{"frame": 0, "type": "keyUp", "key": "Enter"}])",
                    "event 0 has an unknown key 'Enter'"},
        BadTimeline{R"([{"frame": 0, "type": "button"}])", "event 0 needs the button's \"name\""},
        BadTimeline{R"([{"frame": 0, "type": "drag", "from": [0, 0]}])", "event 0 needs a \"to\" [x, y]"},
        BadTimeline{R"([{"frame": 0, "type": "drag", "from": [0, 0], "to": [1, 1], "frames": 0}])",
                    "event 0 has a bad \"frames\" (1 to 100000)"},
        BadTimeline{R"([{"frame": 0, "type": "drag", "from": [0, 0], "to": [1, 1], "frames": 100001}])",
                    "event 0 has a bad \"frames\" (1 to 100000)"},
        BadTimeline{R"([{"frame": 0, "type": "tap", "position": [0, 0], "relative": 1}])",
                    "event 0 has a bad \"relative\" (true or false)"}),
    testsupport::IndexedName([](const BadTimeline& c) { return std::string(c.error); }));

TEST(InputTimeline, NotJsonIsAnError) {
    std::string error;
    EXPECT_FALSE(ParseInputTimeline("{\"events\": [", error));
    // rfind with start position 0 can match at index 0 only, so this checks that the message
    // begins with the prefix.
    EXPECT_EQ(error.rfind("not JSON: ", 0), 0u);
}

struct HostileTimeline {
    const char* name;
    // A std::string and not a literal, because the DeepLists row is built at run time from 200000
    // brackets.
    std::string json;
    const char* fragment;
};

class InputTimelineHostile : public ::testing::TestWithParam<HostileTimeline> {};

// Repaired: 1e999 aborted the game (the JSON library's out-of-range exception escaped), and deep
// nesting reached the recursive parts of the JSON library. Each is now the file's clear error.
TEST_P(InputTimelineHostile, IsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(ParseInputTimeline(GetParam().json, error));
    EXPECT_EQ(error.rfind("not JSON: timeline: ", 0), 0u) << error;
    // The fragment is looked up anywhere in the message, so the JSON library's wording around it
    // may change without breaking the test.
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// The DeepLists row is balanced and well formed, so its depth is the one reason to refuse it.
// Likewise 1e999 is correct JSON syntax, but too large for a double.
INSTANTIATE_TEST_SUITE_P(
    Timelines, InputTimelineHostile,
    ::testing::Values(HostileTimeline{"TimeOutOfRange", R"([{"time": 1e999, "type": "key", "key": "W"}])",
                                      "number overflow"},
                      HostileTimeline{"PositionOutOfRange",
                                      R"([{"frame": 0, "type": "tap", "position": [-1e999, 0]}])",
                                      "number overflow"},
                      HostileTimeline{"DeepLists", std::string(100000, '[') + std::string(100000, ']'),
                                      "nested deeper than 256 levels"},
                      HostileTimeline{"Truncated", R"({"events": [{"type": "ta)", "parse error at line 1"}),
    testsupport::CaseName());

// 4294967297 is 2^32 + 1 and would turn into frame 1 if it were cut to 32 bits, so the range has
// to be checked before any narrowing. 1e300 fits a double but not a float, and it gets the same
// message as a missing position.
TEST(InputTimeline, HugeNumbersThatParseAreRefusedByRange) {
    std::string error;
    EXPECT_FALSE(ParseInputTimeline(R"([{"frame": 4294967297, "type": "key", "key": "W"}])", error));
    EXPECT_EQ(error, "event 0 has a bad \"frame\" (a whole number from 0)");
    EXPECT_FALSE(ParseInputTimeline(R"([{"frame": 0, "type": "tap", "position": [1e300, 0]}])", error));
    EXPECT_EQ(error, "event 0 needs a \"position\" [x, y]");
}

// Repaired: timeline files were read with a plain stream, past the 16 MiB cap of every content file.
TEST_F(ScriptedInputTest, TimelineFilesAboveTheContentCapAreRefused) {
    const std::string path = GAME_BINARY_DIR "/huge_timeline.json";
    {
        std::ofstream out(path, std::ios::binary);
        out << "[";
        // With the two brackets the file is 2 bytes above the cap. Spaces between brackets are
        // still valid JSON, so the size is what gets it refused.
        out << std::string(Content::kMaxFileBytes, ' ');
        out << "]";
    }
    LogCapture log;
    EXPECT_FALSE(ScriptedInput::TryPlayFile(path));
    EXPECT_TRUE(log.ContainsFragment("[Content] refused file above 16 MiB"));
    // Removed at once, so that a file of more than 16 MiB does not stay in the build directory.
    std::filesystem::remove(path);
}
