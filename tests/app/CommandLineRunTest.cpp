// The built game started as a newcomer starts it: each command line, with or without a display,
// ends with the exit code and the message it should, never quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// No display at all, and no video driver asked for.
const testsupport::EnvChanges kNoDisplay = {
    {"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
// The driver for pictures without a display, asked for by name.
const testsupport::EnvChanges kOffscreen = {{"SDL_VIDEODRIVER", "offscreen"},
                                            {"MESA_GLES_VERSION_OVERRIDE", "3.0"}};
// The test content (with a broken scene and a "MainMenu") in front of the game's own.
const testsupport::EnvChanges kTestContent = {{"GAME_CONTENT_DIR", GAME_TEST_DATA_DIR "/content"}};

// Both cases without a display expect this text, with and without --screenshot. It is searched for
// as one unbroken piece, so the spaces at the ends of the joined literals count.
const std::string kNoDisplayMessage =
    "no display to open the game's window on (is DISPLAY or WAYLAND_DISPLAY set?); run with --headless to "
    "play without a window, or set SDL_VIDEODRIVER=offscreen to draw --screenshot FILE without a display";

// One line of the table below. The rows fill it by position, so a new or moved member means
// changing each row.
struct RunCase {
    // Also names the case's data folder, so it must be unique and usable as a folder name.
    const char* name;
    std::vector<std::string> args;
    // Changes to the environment the child is started with; {} asks for none.
    testsupport::EnvChanges env;
    // In this table 0 is a run that did what was asked, 2 a command line whose scene, number or
    // input file is refused, and 1 a run that was accepted but failed, as with no display, a
    // broken scene or a picture that cannot be written.
    int exitCode;
    std::string err;  // what the run must print on standard error; empty: nothing asked for
    std::string out;  // the same for standard output
};

// The pictures lie beside the cases' data folders, not inside them, so clearing one case's data
// leaves them in place. Their parent folder exists by the time the child starts because the test
// creates its data folder beneath it.
std::string Shot(const std::string& file) {
    return (fs::path(GAME_BINARY_DIR) / "command_line_runs" / file).string();
}

class GameRun : public ::testing::TestWithParam<RunCase> {};

// Starts the real executable as a child process, so the exit code and both output streams are the
// ones a shell would see.
TEST_P(GameRun, EndsWithItsExitCodeAndMessage) {
    const RunCase& c = GetParam();
    const fs::path data = fs::path(GAME_BINARY_DIR) / "command_line_runs" / c.name;
    // What an earlier test run stored would otherwise be read by this one; each case starts with
    // an empty store.
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<std::string> args{GAME_APP_PATH};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Added to each case, even to --help, so that no run touches the player's own store. It comes
    // last, so a row in the table must not end with an option still waiting for its value.
    args.insert(args.end(), {"--data-dir", data.string()});
    const testsupport::ChildResult run = testsupport::RunChild(args, c.env);
    // On a mismatch the child's standard error is printed, which usually tells why it ended
    // differently.
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (!c.err.empty()) {
        // A search, not a comparison: the run may print other lines around the expected one. This
        // is also why the unknown scene rows can stop at "the scenes are: " and need not change
        // when a scene is added.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    if (!c.out.empty()) {
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
}

// The unknown scene is tried headless, in a window and for a screenshot, as each way of running
// has to refuse it with the same code and message. The frame count of 2000000000 still fits a
// 32-bit integer, so that row tests the limit of 1073741824 and not a number that fails to parse.
INSTANTIATE_TEST_SUITE_P(
    Lines, GameRun,
    ::testing::Values(
        RunCase{"WindowWithoutDisplay", {"--frames", "1"}, kNoDisplay, 1, kNoDisplayMessage, ""},
        RunCase{"ScreenshotWithoutDisplay",
                {"--screenshot", Shot("no_display.png"), "--frames", "1"},
                kNoDisplay,
                1,
                kNoDisplayMessage,
                ""},
        RunCase{"HeadlessNeedsNoDisplay",
                {"--headless", "--frames", "3"},
                kNoDisplay,
                0,
                "",
                "headless run: scene=MainMenu frames=3"},
        RunCase{"OffscreenScreenshotWhenAskedFor",
                {"--screenshot", Shot("asked.png"), "--frames", "1", "--width", "64", "--height", "36"},
                kOffscreen,
                0,
                "",
                "screenshot: " + Shot("asked.png") + " 64x36 frames=1"},
        RunCase{"HeadlessUnknownScene",
                {"--headless", "--scene", "NoSuchScene", "--frames", "1"},
                {},
                2,
                "no scene named 'NoSuchScene'; the scenes are: ",
                ""},
        RunCase{"WindowUnknownScene",
                {"--scene", "NoSuchScene", "--frames", "1"},
                kOffscreen,
                2,
                "no scene named 'NoSuchScene'; the scenes are: ",
                ""},
        RunCase{"ScreenshotUnknownScene",
                {"--scene", "NoSuchScene", "--screenshot", Shot("unknown.png"), "--frames", "1"},
                kOffscreen,
                2,
                "no scene named 'NoSuchScene'; the scenes are: ",
                ""},
        RunCase{"UnsafeSceneName",
                {"--headless", "--scene", "../../etc/passwd"},
                {},
                2,
                "no scene named '../../etc/passwd'; the scenes are: ",
                ""},
        // A scene that is there but broken falls back to one that exists; the run says it failed.
        RunCase{"HeadlessBrokenSceneFallsBack",
                {"--headless", "--scene", "Broken", "--frames", "1"},
                kTestContent,
                1,
                "W [Scene] falling back to 'MainMenu'",
                "headless run: scene=MainMenu frames=1"},
        RunCase{"ScreenshotOfABrokenSceneFails",
                {"--scene", "Broken", "--screenshot", Shot("broken.png"), "--frames", "1"},
                [] {
                    // This row needs both sets: the offscreen driver to draw a picture and the
                    // test content to have a scene named "Broken". The shared constant is copied
                    // first, so the other rows keep the plain offscreen settings.
                    testsupport::EnvChanges env = kOffscreen;
                    env.insert(kTestContent.begin(), kTestContent.end());
                    return env;
                }(),
                1,
                "screenshot: scene 'Broken' did not load; the picture shows 'MainMenu'",
                ""},
        RunCase{"FramesBeyondTheLimit",
                {"--headless", "--frames", "2000000000"},
                {},
                2,
                "--frames needs a whole number of frames from 0 to 1073741824, got '2000000000'",
                ""},
        RunCase{"ScreenshotOfNoFrames",
                {"--screenshot", Shot("none.png"), "--frames", "0"},
                kOffscreen,
                2,
                "--screenshot needs at least 1 frame to draw, got --frames 0",
                ""},
        RunCase{"MissingInputFile",
                {"--headless", "--input", "/no/such/timeline.json", "--frames", "1"},
                {},
                2,
                "--input /no/such/timeline.json: not found",
                ""},
        RunCase{"MissingInputInContent",
                {"--headless", "--input", "Input/NoSuchTimeline.json", "--frames", "1"},
                {},
                2,
                "--input Input/NoSuchTimeline.json: not found",
                ""},
        RunCase{"ScreenshotIntoAMissingFolder",
                {"--screenshot", "/no/such/folder/x.png", "--frames", "1", "--width", "32", "--height", "32"},
                kOffscreen,
                1,
                "E [Render] cannot write /no/such/folder/x.png: No such file or directory",
                ""},
        RunCase{"Help", {"--help"}, {}, 0, "", "  --version          print the game's version and exit"},
        RunCase{"Version", {"--version"}, {}, 0, "", "kilnhollow 0.1.0"}),
    testsupport::CaseName());

}  // namespace
