/*
 * Runs LevelParser::Parse on small JSON texts and checks both outcomes. A table of bad levels must
 * each be refused with one exact message that names the entry at fault. A good level must come
 * back with its gaps filled from "defaults" and its words turned into numbers. The two tests share
 * no state; the second runs on the EngineTest fixture.
 */
#include "tools/levelbuilder/LevelParser.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace levelbuilder {
namespace {

// `text` must be valid JSON, because the loop hands it to json::parse before the level parser sees
// it. `error` is the complete message, not a part of it.
struct BadLevel {
    const char* text;
    const char* error;
};

TEST(LevelParserTest, MalformedEntriesAreRefusedWithTheirPlace) {
    const BadLevel cases[] = {
        {R"([1, 2])", "the level is not a JSON object"},
        {R"({"rooms": {}})", ": 'rooms' must be an array"},
        {R"({"rooms": [{"min": [0, 0], "max": [0, 4]}]})",
         "rooms[0]: 'max' must lie beyond 'min' on both axes"},
        {R"({"rooms": [{"min": [0, 0]}]})", "rooms[0]: 'max' is missing"},
        {R"({"rooms": [{"min": [0, 0], "max": [4, 4], "openings": [{"wall": "up"}]}]})",
         "rooms[0].openings[0]: 'wall' must be north, east, south or west"},
        {R"({"walls": [{"from": [1, 1], "to": [1, 1]}]})", "walls[0]: 'from' and 'to' are the same point"},
        {R"({"boxes": [{"center": [0, 0, 0], "size": [1, 0, 1]}]})",
         "boxes[0]: 'size' must be above 0 on every axis"},
        {R"({"boxes": [{"center": [0, "a", 0], "size": [1, 1, 1]}]})", "boxes[0]: 'center' must be numbers"},
        {R"({"ramps": [{"from": [0, 0, 0], "to": [0, 2, 0]}]})",
         "ramps[0]: a ramp must run some way across, not straight up"},
        {R"({"stairs": [{"from": [0, 0, 0], "steps": 2.5}]})",
         "stairs[0]: 'steps' must be a whole number up to 200"},
        {R"({"stairs": [{"from": [0, 0, 0], "direction": "up"}]})",
         "stairs[0]: 'direction' must be north, east, south, west or degrees"},
        {R"({"pillars": [{"at": [0, 0], "shape": "Cone"}]})", "pillars[0]: 'shape' must be Box or Cylinder"},
        {R"({"lights": [{"type": "Area"}]})", "lights[0]: 'type' must be Point, Spot or Directional"},
        {R"({"spawns": [{"name": "P"}]})", "spawns[0]: 'position' is missing"},
        {R"({"defaults": {"layer": "NoSuchLayer"}})",
         "defaults: 'layer' must be 0..31 or a layer name from Settings/Layers.json"},
        // Repaired: 64-bit numbers were cut to 32 bits (layer 4294967297 read as 1), 1e39 became an
        // infinite float written as null into the scene, and a string was taken as false.
        {R"({"defaults": {"layer": 4294967297}})",
         "defaults: 'layer' must be 0..31 or a layer name from Settings/Layers.json"},
        {R"({"rooms": [{"min": [0, 0], "max": [1e39, 4]}]})",
         "rooms[0]: 'max' must be numbers within float range"},
        {R"({"rooms": [{"min": [0, 0], "max": [4, 4], "height": -1e39}]})",
         "rooms[0]: 'height' must be a number within float range"},
        {R"({"lights": [{"type": "Point", "color": [1, 1e39, 1]}]})",
         "lights[0]: 'color' must be numbers within float range"},
        {R"({"spawns": [{"position": [0, 0, 0], "yaw": 1e39}]})",
         "spawns[0]: 'yaw' must be degrees within float range"},
        {R"({"spawns": [{"position": [0, 0, 0], "camera": "yes"}]})",
         "spawns[0]: 'camera' must be true or false"},
    };
    // Every row gets its own `error`, so a message left by one row cannot satisfy the next.
    for (const BadLevel& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(LevelParser::Parse(nlohmann::json::parse(c.text), "Bad", error));
        // Comparing the whole string pins the place as well as the reason. Places count from 0, so
        // the first opening of the first room is rooms[0].openings[0].
        EXPECT_EQ(error, c.error);
    }
}

// Adds nothing to EngineTest; it gives the test below that set-up under a suite name of its own.
class LevelParserContentTest : public testsupport::EngineTest {};

TEST_F(LevelParserContentTest, DefaultsFillWhatEntriesLeaveOutAndLayersResolveByName) {
    const char* text = R"({"defaults": {"wallHeight": 2.8, "material": "Tile", "layer": "Environment"},
                          "rooms": [{"min": [0, 0], "max": [3, 3], "floor": "Wood", "ceiling": null}],
                          "stairs": [{"from": [0, 0, 0], "direction": "west", "steps": 4}]})";
    std::string error;
    const auto level = LevelParser::Parse(nlohmann::json::parse(text), "Cellar", error);
    // Stops the test here on failure, since the lines below dereference `level`.
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->name, "Cellar");
    // The layer was given as the name "Environment" and has to arrive as its number.
    EXPECT_EQ(level->layer, 11);
    ASSERT_EQ(level->rooms.size(), 1u);
    const Room& room = level->rooms[0];
    // An unnamed room is named by its position counted from 1, unlike the places in error
    // messages.
    EXPECT_EQ(room.name, "Room1");
    EXPECT_EQ(room.height, 2.8f);
    // The room's own "Wood" wins over the default "Tile", while the walls, which the room leaves
    // out, take the default.
    EXPECT_EQ(room.floor, "Wood");
    // An explicit null means no ceiling at all. It must not be treated like a missing key and
    // filled from the default material.
    EXPECT_FALSE(room.ceiling.has_value());
    EXPECT_EQ(room.walls, "Tile");
    ASSERT_EQ(level->stairs.size(), 1u);
    // Direction words become degrees: west is three quarter turns, 3 * 90 = 270.
    EXPECT_EQ(level->stairs[0].yaw, 270.0f);
    EXPECT_EQ(level->stairs[0].steps, 4);
}

}  // namespace
}  // namespace levelbuilder
