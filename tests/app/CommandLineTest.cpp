/*
 * Checks the command line in two stages: ParseCommandLine alone, through tables of accepted and
 * refused lines, and then RunGame with options filled in by hand. The table tests go through
 * Parse, which supplies the program name, and compare either the resulting options or the exact
 * error text. The RunGame tests run the game inside the test process and look at its return code
 * and the picture it wrote. They use a data folder in the build tree, and the last test checks the
 * list of scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/CaseName.h"

namespace {

// The vector is taken by value, so putting the program name in front as argv[0] leaves the table's
// own arguments unchanged.
std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "kilnhollow");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

// A line that must parse, with the complete options it should give.
struct GoodLine {
    const char* what;
    std::vector<const char*> args;
    AppOptions expected;
};

// Starts from default options and changes only what the edit names, so a row also states that all
// other compared options keep their defaults. The parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
AppOptions With(void (*edit)(AppOptions&)) {
    AppOptions o;
    edit(o);
    return o;
}

class CommandLineAccepts : public ::testing::TestWithParam<GoodLine> {};

TEST_P(CommandLineAccepts, AndFillsTheOptions) {
    std::string error;
    std::optional<AppOptions> o = Parse(GetParam().args, error);
    // Stops the test here on a refused line, since the comparisons below read through the
    // optional.
    ASSERT_TRUE(o) << error;
    const AppOptions& e = GetParam().expected;
    // Members are compared one at a time so that a failure names the option that differs. The help
    // and version flags are not among them; they have their own test below.
    EXPECT_EQ(o->headless, e.headless);
    EXPECT_EQ(o->scene, e.scene);
    EXPECT_EQ(o->frames, e.frames);
    EXPECT_EQ(o->screenshot, e.screenshot);
    EXPECT_EQ(o->inputScript, e.inputScript);
    EXPECT_EQ(o->width, e.width);
    EXPECT_EQ(o->height, e.height);
    EXPECT_EQ(o->dataDir, e.dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineAccepts,
    ::testing::Values(
        GoodLine{"nothing", {}, AppOptions{}},
        GoodLine{
            "headless", {"--headless", "--frames", "30", "--scene", "GameScene"}, With([](AppOptions& o) {
                o.headless = true;
                o.frames = 30;
                o.scene = "GameScene";
            })},
        GoodLine{"screenshot",
                 {"--screenshot", "out.png", "--frames", "5", "--width", "640", "--height", "360"},
                 With([](AppOptions& o) {
                     o.screenshot = "out.png";
                     o.frames = 5;
                     o.width = 640;
                     o.height = 360;
                 })},
        GoodLine{"input", {"--input", "run.json", "--data-dir", "/tmp/d"}, With([](AppOptions& o) {
                     o.inputScript = "run.json";
                     o.dataDir = "/tmp/d";
                 })},
        GoodLine{"headless input", {"--headless", "--input", "run.json"}, With([](AppOptions& o) {
                     o.headless = true;
                     o.inputScript = "run.json";
                 })}),
    [](const auto& info) {
        // GoogleTest allows no spaces in the names of parameterized tests, so "headless input"
        // becomes "headless_input".
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// A line that must be refused, with the whole message expected for it.
struct BadLine {
    std::vector<const char*> args;
    const char* error;
};

class CommandLineRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRejects, WithAMessage) {
    std::string error;
    EXPECT_FALSE(Parse(GetParam().args, error));
    // Compared in full, unlike the searches in the child process tests: any change of wording in
    // the parser has to be made here too.
    EXPECT_EQ(error, GetParam().error);
}

// The bad frame counts fail for different reasons: "ten" is no number, "-3" is below the range,
// "12x" has a tail after a valid number, 2000000000 is above the limit, and the twenty nines
// exceed even 64 bits. Two rows hold options that are refused only in combination: --screenshot
// with --frames 0, and --screenshot with --headless.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRejects,
    ::testing::Values(
        BadLine{{"--fullscreen"}, "unknown option '--fullscreen'"},
        BadLine{{"--frames"}, "--frames needs a value"},
        BadLine{{"--frames", "ten"},
                "--frames needs a whole number of frames from 0 to 1073741824, got 'ten'"},
        BadLine{{"--frames", "-3"}, "--frames needs a whole number of frames from 0 to 1073741824, got '-3'"},
        BadLine{{"--frames", "12x"},
                "--frames needs a whole number of frames from 0 to 1073741824, got '12x'"},
        BadLine{{"--frames", "2000000000"},
                "--frames needs a whole number of frames from 0 to 1073741824, got '2000000000'"},
        BadLine{{"--frames", "99999999999999999999"},
                "--frames needs a whole number of frames from 0 to 1073741824, got '99999999999999999999'"},
        BadLine{{"--screenshot", "a.png", "--frames", "0"},
                "--screenshot needs at least 1 frame to draw, got --frames 0"},
        BadLine{{"--width", "0"}, "--width needs a size in pixels from 1 to 16384, got '0'"},
        BadLine{{"--height", "99999"}, "--height needs a size in pixels from 1 to 16384, got '99999'"},
        BadLine{{"--height", "7.5"}, "--height needs a size in pixels from 1 to 16384, got '7.5'"},
        BadLine{{"--screenshot"}, "--screenshot needs a value"},
        BadLine{{"--input"}, "--input needs a value"},
        BadLine{{"--headless", "--screenshot", "a.png"},
                "--screenshot draws with the real renderer; leave out --headless"}),
    testsupport::IndexedName([](const BadLine& c) { return std::string(c.error); }));

TEST(CommandLine, HelpAndVersionFlags) {
    std::string error;
    EXPECT_TRUE(Parse({"--help"}, error)->showHelp);
    EXPECT_TRUE(Parse({"-h"}, error)->showHelp);
    EXPECT_TRUE(Parse({"--version"}, error)->showVersion);
    EXPECT_NE(std::string(CommandLineUsage()).find("--screenshot FILE"), std::string::npos);
}

}  // namespace

TEST(RunGame, ScreenshotRunWritesAPngOfTheRequestedSize) {
    // The last argument 0 keeps a value that is already set in the environment.
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    AppOptions o;
    o.screenshot = GAME_BINARY_DIR "/app_screenshot_test.png";
    o.dataDir = GAME_BINARY_DIR "/app_test_data";  // never the player's own store
    o.frames = 2;
    o.width = 64;
    o.height = 36;
    // Removes the picture of an earlier run; otherwise a run that wrote nothing could still pass.
    std::filesystem::remove(o.screenshot);
    ASSERT_EQ(RunGame(o), 0);
    std::ifstream png(o.screenshot, std::ios::binary);
    ASSERT_TRUE(png);
    // The PNG signature, then the IHDR chunk with the size, big-endian.
    unsigned char head[24] = {};
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type, 4 of width and 4 of height. A shorter file leaves zeros in the rest, which fail the
    // checks below.
    png.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    // The most significant byte comes first, so a width of 64 is stored as 0, 0, 0, 64 in bytes 16
    // to 19.
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 64);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 36);
}

// A missing file is not a parsing matter: the options are valid and RunGame itself has to return
// 2.
TEST(RunGame, MissingInputTimelineFailsTheRun) {
    AppOptions o;
    o.headless = true;
    o.frames = 1;
    o.inputScript = GAME_BINARY_DIR "/no_such_timeline.json";
    o.dataDir = GAME_BINARY_DIR "/app_test_data";
    EXPECT_EQ(RunGame(o), 2);
}

TEST(RunGame, TheScenesThereAreAreListedByName) {
    const std::vector<std::string> scenes = AvailableScenes();
    for (const char* scene : {"PlayerTest", "TestLevel", "UIDemo", "Boot"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), scene), scenes.end()) << scene;
    // BuildSettings must not be offered as a scene.
    EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "BuildSettings"), scenes.end());
    EXPECT_TRUE(std::is_sorted(scenes.begin(), scenes.end()));
    // Looking at neighbours finds every duplicate only because the list is sorted, which the line
    // above checks.
    EXPECT_EQ(std::adjacent_find(scenes.begin(), scenes.end()), scenes.end()) << "each once";
}
