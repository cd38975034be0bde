/*
 * Feeds recipes to SpriteRecipeParser and checks both the parsed result and the exact wording of
 * refusals. A table of bad recipes goes through Parse as in-memory JSON, while the RecipeFile
 * fixture writes real files to a temporary directory for ParseFile. Messages build up in layers:
 * Parse names the entry and field, and ParseFile puts the file path in front. The last test runs
 * the built command line tool on such files, so it needs the spritesynth binary to exist and a
 * POSIX shell.
 */
#include "tools/spritesynth/SpriteRecipeParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// One row of the refusal table. The recipe must be valid JSON, since json::parse throws on broken
// text before the parser under test is reached; broken text is covered through ParseFile instead.
struct BadRecipe {
    std::string name;
    std::string recipe;
    std::string message;  // the error must contain this (entry path and field)
};

class RefusedRecipe : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RefusedRecipe, NamesTheEntryAndTheField) {
    const BadRecipe& c = GetParam();
    std::string error;
    EXPECT_FALSE(SpriteRecipeParser::Parse(json::parse(c.recipe), error));
    // A substring match lets a row stop before the end of a message, as the out of range rows do
    // by leaving out the limits.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Several rows hold more than one mistake and so pin down which is reported first: NoSize and
// UnknownTopField also have empty layers, and MisspeltField also lacks its radius.
// RingWithoutThickness and MisspeltField put the bad entry second, so a wrong index in the path
// would show. The limits follow from the shape: a ring of radius 10 has a diameter of 20, so
// thickness 30 is too much, and a 20 by 10 rectangle allows a corner radius of at most 5, so 6 is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RefusedRecipe,
    ::testing::Values(
        BadRecipe{"NoSize", R"({"layers": []})", "recipe: 'size' is required"},
        BadRecipe{"ZeroSize", R"({"size": 0, "layers": []})", "recipe: 'size' must be a whole number"},
        BadRecipe{"HugeSize", R"({"size": [64, 4096], "layers": []})", "recipe: 'size' height"},
        BadRecipe{"FractionalSize", R"({"size": 64.5, "layers": []})",
                  "recipe: 'size' must be a whole number"},
        BadRecipe{"NoLayers", R"({"size": 64, "layers": []})", "recipe: 'layers' must be a non-empty list"},
        BadRecipe{"UnknownTopField", R"({"size": 64, "colour": [1, 1, 1], "layers": []})",
                  "recipe: unknown field 'colour'"},
        BadRecipe{"LayerWithoutColour",
                  R"({"size": 64, "layers": [{"shapes": [{"type": "circle", "radius": 4}]}]})",
                  "layers[0]: 'color' is required"},
        BadRecipe{
            "AlphaAboveOne",
            R"({"size": 64, "layers": [{"color": [1, 1, 1, 2], "shapes": [{"type": "circle", "radius": 4}]}]})",
            "layers[0]: 'color' alpha is out of range [0, 1]"},
        BadRecipe{
            "TwoChannelColour",
            R"({"size": 64, "layers": [{"color": [1, 1], "shapes": [{"type": "circle", "radius": 4}]}]})",
            "layers[0]: 'color' must be [r, g, b] or [r, g, b, a]"},
        BadRecipe{"UnknownMode",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "mode": "multiply",
                      "shapes": [{"type": "circle", "radius": 4}]}]})",
                  "layers[0]: 'mode' must be \"over\" or \"erase\""},
        BadRecipe{"NoShapes", R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": []}]})",
                  "layers[0]: 'shapes' must be a non-empty list"},
        BadRecipe{
            "UnknownShapeType",
            R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [{"type": "star", "radius": 4}]}]})",
            "layers[0].shapes[0]: unknown shape type 'star'"},
        BadRecipe{"ShapeWithoutType",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [{"radius": 4}]}]})",
                  "layers[0].shapes[0]: 'type' is required"},
        BadRecipe{
            "RingWithoutThickness",
            R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [{"type": "circle", "radius": 4}]},
                      {"color": [1, 1, 1], "shapes": [{"type": "ring", "radius": 20}]}]})",
            "layers[1].shapes[0] (ring): 'thickness' is required"},
        BadRecipe{"RingThickerThanItsDiameter",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1],
                      "shapes": [{"type": "ring", "radius": 10, "thickness": 30}]}]})",
                  "layers[0].shapes[0] (ring): 'thickness' is out of range"},
        BadRecipe{
            "NegativeRadius",
            R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [{"type": "circle", "radius": -3}]}]})",
            "layers[0].shapes[0] (circle): 'radius' is out of range"},
        BadRecipe{"MisspeltField",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [
                      {"type": "circle", "radius": 4}, {"type": "circle", "radus": 4}]}]})",
                  "layers[0].shapes[1] (circle): unknown field 'radus'"},
        BadRecipe{"PointNotAPair",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [
                      {"type": "capsule", "from": [1, 2, 3], "to": [4, 5], "radius": 2}]}]})",
                  "layers[0].shapes[0] (capsule): 'from' must be [x, y]"},
        BadRecipe{"PolygonOfTwoPoints",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [
                      {"type": "polygon", "points": [[0, 0], [10, 10]]}]}]})",
                  "layers[0].shapes[0] (polygon): 'points' must be a list of 3"},
        BadRecipe{"PolylinePointNotANumber",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [
                      {"type": "polyline", "points": [[0, 0], [10, "x"]], "radius": 2}]}]})",
                  "layers[0].shapes[0] (polyline): points[1] y must be a number"},
        BadRecipe{"CornerRadiusPastHalfTheSide",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [
                      {"type": "rect", "size": [20, 10], "cornerRadius": 6}]}]})",
                  "layers[0].shapes[0] (rect): 'cornerRadius' is out of range"},
        BadRecipe{"RectWithoutSize",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [{"type": "rect"}]}]})",
                  "layers[0].shapes[0] (rect): 'size' is required"},
        BadRecipe{"RepeatCountZero",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [
                      {"type": "circle", "radius": 2, "repeat": {"count": 0}}]}]})",
                  "layers[0].shapes[0] (circle).repeat: 'count' must be a whole number from 1 to 64"},
        BadRecipe{"NegativeSoftness",
                  R"({"size": 64, "layers": [{"color": [1, 1, 1], "soft": -1,
                      "shapes": [{"type": "circle", "radius": 4}]}]})",
                  "layers[0]: 'soft' is out of range"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) { return info.param.name; });

// Leaves out units, centre, pivot and most modes so that the parser has to supply them. The
// comment fields on the recipe and on a layer must be accepted, although other unknown fields are
// refused.
TEST(SpriteRecipeParser, FillsDefaultsFromTheSpriteSize) {
    std::string error;
    const std::optional<SpriteRecipe> recipe = SpriteRecipeParser::Parse(json::parse(R"({
        "comment": "a tall sprite", "size": [64, 128],
        "layers": [{"color": [0.5, 0.25, 1], "comment": "disc",
                    "shapes": [{"type": "circle", "radius": 10, "repeat": {"count": 3}}]},
                   {"mode": "erase", "shapes": [{"type": "rect", "size": [4, 4]}]}]})"),
                                                                         error);
    ASSERT_TRUE(recipe) << error;
    EXPECT_EQ(recipe->width, 64);
    EXPECT_EQ(recipe->height, 128);
    // Units count across the width, whatever the pixel size: 64 pixels are 100 units, so 128
    // pixels of height are 200 units.
    EXPECT_DOUBLE_EQ(recipe->units, 100);
    ASSERT_EQ(recipe->layers.size(), 2u);
    const SpriteLayer& disc = recipe->layers[0];
    EXPECT_DOUBLE_EQ(disc.color.b, 1);
    EXPECT_DOUBLE_EQ(disc.color.a, 1) << "three channels are opaque";
    EXPECT_EQ(disc.mode, SpriteLayerMode::Over);
    ASSERT_EQ(disc.shapes.size(), 1u);
    // The middle of a sprite 100 units wide and 200 tall.
    EXPECT_DOUBLE_EQ(disc.shapes[0].center.x, 50);
    EXPECT_DOUBLE_EQ(disc.shapes[0].center.y, 100);
    EXPECT_EQ(disc.shapes[0].repeatCount, 3);
    // With only a count given, the copies turn about the sprite's middle, here at a height of 100
    // units.
    EXPECT_DOUBLE_EQ(disc.shapes[0].repeatPivot.y, 100);
    // The erase layer has no colour and still parses, whereas a layer that paints is refused
    // without one.
    EXPECT_EQ(recipe->layers[1].mode, SpriteLayerMode::Erase);
}

// Gives each test its own scratch directory, created before the test body and deleted after it,
// even when an ASSERT ends the body early.
class RecipeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture running at the
        // same time in separate processes do not delete each other's files.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("spritesynth_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since TearDown would not have run
        // then.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Returns the full path so that tests can build the expected error text from it. Writing to an
    // existing name replaces the file, which the tool test relies on.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = dir_ / name;
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before anyone reads it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path dir_;
};

TEST_F(RecipeFile, ErrorsStartWithTheFileThenTheEntry) {
    const std::filesystem::path file =
        Write("Bad.json",
              R"({"size": 64, "layers": [{"color": [1, 1, 1], "shapes": [{"type": "ring", "radius": 9}]}]})");
    std::string error;
    EXPECT_FALSE(SpriteRecipeParser::ParseFile(file, error));
    // Compares the whole message, unlike the table, so the prefix, the separator and the ending
    // are all fixed.
    EXPECT_EQ(error, file.string() + ": layers[0].shapes[0] (ring): 'thickness' is required");
}

TEST_F(RecipeFile, RefusesBrokenJsonAndMissingFilesByName) {
    std::string error;
    const std::filesystem::path broken = Write("Broken.json", R"({"size": 64, "layers": [)");
    EXPECT_FALSE(SpriteRecipeParser::ParseFile(broken, error));
    // The same error string serves both calls, and equality here and below means the second
    // message must replace the first, not be appended to it.
    EXPECT_EQ(error, broken.string() + ": not valid JSON");
    EXPECT_FALSE(SpriteRecipeParser::ParseFile(dir_ / "Missing.json", error));
    EXPECT_EQ(error, (dir_ / "Missing.json").string() + ": cannot be read");
}

TEST_F(RecipeFile, AcceptsLineComments) {
    // The comment sits on a line of its own before the opening brace. Strict JSON has no comments,
    // so the file reader has to allow them explicitly.
    const std::filesystem::path file = Write("Commented.json",
                                             "// a dot\n"
                                             R"({"size": 8, "layers": [{"color": [1, 1, 1],
                                                               "shapes": [{"type": "circle", "radius": 40}]}]})");
    std::string error;
    EXPECT_TRUE(SpriteRecipeParser::ParseFile(file, error)) << error;
}

// The tool itself, as the build runs it: a bad recipe fails the step with the file and entry on
// stderr and leaves the sprite it would have replaced alone; a good one writes <Name>.png.
TEST_F(RecipeFile, ToolRefusesABadRecipeWithoutTouchingTheOldSprite) {
    const std::string tool = GAME_BINARY_DIR "/tools/spritesynth/spritesynth";
    const std::filesystem::path out = dir_ / "out";
    const std::filesystem::path good = Write(
        "Dot.json",
        R"({"size": 16, "layers": [{"color": [1, 1, 1], "shapes": [{"type": "circle", "radius": 40}]}]})");
    // A good run comes first, because there must be an existing Dot.png for the failing run to
    // leave alone. The tool is given no existing output directory, so this run also needs it to be
    // created.
    ASSERT_EQ(std::system((tool + " --out " + out.string() + " " + good.string()).c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(out / "Dot.png"));
    const auto before = std::filesystem::file_size(out / "Dot.png");

    // Overwrites the same recipe, so from here on the path in good holds a bad one: its circle has
    // no radius. Keeping the name makes both runs aim at Dot.png.
    Write("Dot.json", R"({"size": 16, "layers": [{"color": [1, 1, 1], "shapes": [{"type": "circle"}]}]})");
    // popen captures standard output only, so the redirect is needed to see the message on stderr.
    FILE* pipe = popen((tool + " --out " + out.string() + " " + good.string() + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reads to the end of the output before closing, so the tool cannot be stopped by a pipe
    // closed too early and its exit status stays its own.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find(good.string() + ": layers[0].shapes[0] (circle): 'radius' is required"),
              std::string::npos)
        << output;
    // Only the size is compared, which shows that the sprite still exists and was not truncated; a
    // missing file would make file_size throw and fail the test.
    EXPECT_EQ(std::filesystem::file_size(out / "Dot.png"), before);
}

}  // namespace
