// Floors and ceilings cut around holes, pits sunk into floors, slab thicknesses and grouped
// markers: parsed from a level description, built into a scene and checked with real rays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/LevelParser.h"

namespace levelbuilder {
namespace {

using engine::Vec3;

// A 6 x 6 m room (walls 0.2 m, so its slabs run from -0.2 to 6.2) with a stairwell hole in its
// ceiling, a 2 x 2 m pit in its floor, and a room above with the same hole in its floor.
const char* kLevel = R"({
  "defaults": {"wallHeight": 2.8, "slabThickness": 0.1, "ceilingThickness": 0.16},
  "rooms": [
    {"name": "Low", "min": [0, 0], "max": [6, 6], "floor": "Wood",
     "ceilingHoles": [{"min": [1, 2], "max": [2, 5]}],
     "pits": [{"name": "Pool", "min": [3, 1], "max": [5, 3], "depth": 1.5, "floor": "Tile"}]},
    {"name": "High", "min": [0, 0], "max": [6, 6], "floorY": 3.06, "floor": "Carpet",
     "floorHoles": [{"min": [1, 2], "max": [2, 5]}]}
  ],
  "markers": [
    {"name": "Loose", "position": [1, 0, 1]},
    {"group": "Doors", "markers": [{"name": "Door_A", "position": [3, 0, 6.1], "yaw": "north"}]},
    {"group": "Items", "markers": [{"name": "Item_A", "position": [4, -1.5, 2]}]},
    {"group": "Doors", "markers": [{"name": "Door_B", "position": [6.1, 0, 3], "yaw": "east"}]}
  ]
})";

// Builds kLevel and loads it anew for each test, so the tests can look objects up by path and cast
// rays at them without affecting one another.
class SlabHolesAndPitsTest : public testsupport::EngineTest {
protected:
    // A failed ASSERT leaves SetUp at once, and gtest then skips the test body, so no test runs
    // against a scene that was not loaded.
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        const auto level = LevelParser::Parse(nlohmann::json::parse(kLevel), "Holes", error);
        ASSERT_TRUE(level) << error;
        const auto scene = LevelBuilder::Build(*level, error);
        ASSERT_TRUE(scene) << error;
        // The scene goes through text and back, so what gets loaded is what a written scene file
        // would hold, with its numbers as printed.
        ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson(nlohmann::json::parse(scene->dump()), "Holes"));
    }
    // The names of the pieces a room's slab was cut into.
    static std::vector<std::string> Pieces(const std::string& room, const std::string& slab) {
        // Looks only at direct children of the room's object and picks them by the start of their
        // names. The room must exist in the loaded scene, because the result of Find is
        // dereferenced at once.
        std::vector<std::string> names;
        const engine::Transform& t = engine::GameObject::Find("Geometry/" + room)->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const std::string& name = t.GetChild(i)->gameObject().name();
            if (name.rfind(slab, 0) == 0) names.push_back(name);
        }
        return names;
    }
    // Height of the first surface below `from` (metres), or -100 when nothing is hit.
    static float Below(const Vec3& from) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(from, {0, -1, 0}, hit, 20.0f) ? hit.point.y : -100.0f;
    }
    // The mirror of Below: height of the first surface overhead, or 100 when there is none within
    // 20 m. Both fallback values lie far outside the level, so a miss cannot pass for a surface.
    static float Above(const Vec3& from) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(from, {0, 1, 0}, hit, 20.0f) ? hit.point.y : 100.0f;
    }
};

// The hole (x 1 to 2, z 2 to 5) touches no edge of the slab, so slab is left on all four sides of
// it. A hole along an edge would not need all four pieces.
TEST_F(SlabHolesAndPitsTest, OneHoleCutsASlabIntoFourPiecesAroundIt) {
    EXPECT_EQ(Pieces("Low", "Ceiling").size(), 4u);
    EXPECT_EQ(Pieces("High", "Floor").size(), 4u);
    // Together the pieces cover the slab but for the hole: their areas add up.
    float area = 0;
    // The pieces are found again by path, so their names must differ; two of the same name would
    // measure one piece twice.
    for (const std::string& name : Pieces("High", "Floor")) {
        const engine::Bounds b =
            engine::GameObject::Find("Geometry/High/" + name)->GetComponent<engine::BoxCollider>()->bounds();
        // The sum has to be 6.4 * 6.4 - 1 * 3 = 37.96 square metres. An overlap between pieces
        // would raise it and a gap would lower it.
        area += b.size().x * b.size().z;
        // floorY is the top of the floor, and the thickness goes downwards: 3.06 - 0.1 = 2.96.
        // That is also the top of the ceiling below, 2.8 + 0.16, so the two slabs meet without
        // overlapping.
        EXPECT_NEAR(b.min().y, 2.96f, 1e-4f) << name;
        EXPECT_NEAR(b.max().y, 3.06f, 1e-4f) << name;
    }
    EXPECT_NEAR(area, 6.4f * 6.4f - 1 * 3, 1e-3f);
}

TEST_F(SlabHolesAndPitsTest, RaysPassThroughTheHolesAndThePitAndStopEverywhereElse) {
    // One point in the air and the heights at which rays straight down and straight up from it
    // must stop.
    struct Probe {
        const char* where;
        Vec3 from;
        float below, above;  // first surface below and above, metres
    };
    // The stairwell only works if the holes in both slabs line up. From y = 4 over it the ray
    // passes 3.06 and 2.8 and lands on the lower floor at 0; from y = 1 under it the ray rises to
    // the upper ceiling at 5.86. The probe at x = 2.05 is 5 cm past the hole's edge at 2 and must
    // already find floor. The pit opens the room's floor without any entry in "floorHoles".
    const Probe probes[] = {
        // The ceiling (2.8 to 2.96) under the floor above (2.96 to 3.06); the room above has its
        // own ceiling at 3.06 + 2.8.
        {"room, beside the hole", {0.5f, 1, 0.5f}, 0, 2.8f},
        {"under the stairwell", {1.5f, 1, 3.5f}, 0, 5.86f},
        {"upstairs, beside the hole", {0.5f, 4, 0.5f}, 3.06f, 5.86f},
        {"upstairs, over the stairwell", {1.5f, 4, 3.5f}, 0, 5.86f},
        {"upstairs, just past the hole", {2.05f, 4, 3.5f}, 3.06f, 5.86f},
        // The pit: 1.5 m down, lined with walls, its bottom slab of the room's floor thickness.
        {"over the pit", {4, 1, 2}, -1.5f, 2.8f},
        {"just outside the pit", {5.05f, 1, 2}, 0, 2.8f},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        EXPECT_NEAR(Below(p.from), p.below, 1e-3f);
        EXPECT_NEAR(Above(p.from), p.above, 1e-3f);
    }
    engine::RaycastHit hit;
    // Starts in the middle of the pit, half a metre below floor level, and heads east. The pit
    // ends at x = 5, so the inner face of its lining must stand exactly there and not eat into the
    // pit's width.
    ASSERT_TRUE(engine::Physics::Raycast({4, -0.5f, 2}, {1, 0, 0}, hit, 5.0f)) << "the pit's lining";
    EXPECT_NEAR(hit.point.x, 5.0f, 1e-3f);
    // The parts of a pit are named after it, with the part following a dot.
    EXPECT_EQ(hit.collider->name(), "Pool.EastWall");
    ASSERT_TRUE(engine::Physics::Raycast({4, -1, 2}, {0, -1, 0}, hit, 5.0f));
    EXPECT_EQ(hit.collider->name(), "Pool.Bottom");
    // The pit's own "floor" material counts here, not the "Wood" of the room around it.
    EXPECT_EQ(hit.collider->material(), "Tile");
}

// "Doors" occurs twice in kLevel with "Items" in between, so groups must be merged by name even
// when their entries are not neighbours. Ungrouped markers sit directly under Markers.
TEST_F(SlabHolesAndPitsTest, GroupedMarkersSitUnderOneObjectPerGroup) {
    EXPECT_NE(engine::GameObject::Find("Markers/Loose"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Markers/Doors/Door_A"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Markers/Doors/Door_B"), nullptr)
        << "a group named twice is one group";
    EXPECT_NE(engine::GameObject::Find("Markers/Items/Item_A"), nullptr);
    // Exactly two children, so merging neither loses a door nor adds one twice.
    EXPECT_EQ(engine::GameObject::Find("Markers/Doors")->transform().childCount(), 2);
    const engine::Transform& door = engine::GameObject::Find("Markers/Doors/Door_B")->transform();
    EXPECT_NEAR(door.forward().x, 1.0f, 1e-5f) << "facing east, through the doorway";
    // The marker stands where the text puts it, so the group object above it must not shift it.
    EXPECT_EQ(door.position(), Vec3(6.1f, 0, 3));
}

// The label is only for the failure trace; `text` and `error` are the input and the exact message.
struct BadLevel {
    const char* label;
    const char* text;
    const char* error;
};

// Mistakes that show in an entry by itself are refused by Parse. Those that appear only when a
// hole or pit is compared with its room are refused by Build, so they have a table and a loop of
// their own.
TEST(SlabHolesAndPitsErrorTest, MalformedHolesPitsAndGroupsAreRefusedWithTheirPlace) {
    const BadLevel parse[] = {
        {"empty hole",
         R"({"rooms": [{"min": [0, 0], "max": [4, 4], "floorHoles": [{"min": [1, 1], "max": [1, 2]}]}]})",
         "rooms[0].floorHoles[0]: 'max' must lie beyond 'min' on both axes"},
        {"hole without corners", R"({"rooms": [{"min": [0, 0], "max": [4, 4], "ceilingHoles": [{}]}]})",
         "rooms[0].ceilingHoles[0]: 'min' is missing"},
        {"flat pit",
         R"({"rooms": [{"min": [0, 0], "max": [4, 4], "pits": [{"min": [1, 1], "max": [2, 2], "depth": 0}]}]})",
         "rooms[0].pits[0]: 'depth' must be above 0"},
        {"thin slab", R"({"rooms": [{"min": [0, 0], "max": [4, 4], "floorThickness": -1}]})",
         "rooms[0]: 'floorThickness' must be above 0"},
        {"group with a path", R"({"markers": [{"group": "A/B", "markers": []}]})",
         "markers[0]: 'group' must be a name without '/'"},
        {"group without markers", R"({"markers": [{"group": "Doors"}]})",
         "markers[0]: a group needs 'markers'"},
        {"nested group", R"({"markers": [{"group": "A", "markers": [{"group": "B", "markers": []}]}]})",
         "markers[0].markers[0]: groups do not nest"},
    };
    for (const BadLevel& c : parse) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(LevelParser::Parse(nlohmann::json::parse(c.text), "Bad", error));
        EXPECT_EQ(error, c.error);
    }
    // Each of these is well formed. The room spans 0 to 4, so a hole starting at x = 5 misses it
    // and a pit from 3 to 5 crosses its wall. A depth of 0.2 equals the floor thickness of 0.2,
    // and equal is already too shallow. Messages start with the room's name, and the unnamed pit
    // is called Pit1.
    const BadLevel build[] = {
        {"hole beside the room",
         R"({"rooms": [{"name": "R", "min": [0, 0], "max": [4, 4], "floorHoles": [{"min": [5, 0], "max": [6, 1]}]}]})",
         "R: floor hole 1 lies outside it"},
        {"pit through the wall",
         R"({"rooms": [{"name": "R", "min": [0, 0], "max": [4, 4], "pits": [{"min": [3, 1], "max": [5, 2]}]}]})",
         "R: pit Pit1 reaches outside the room"},
        {"pit no deeper than the floor",
         R"({"rooms": [{"name": "R", "min": [0, 0], "max": [4, 4], "floorThickness": 0.2,
                        "pits": [{"min": [1, 1], "max": [2, 2], "depth": 0.2}]}]})",
         "R: pit Pit1 is not deeper than the floor is thick"},
        {"hole in no ceiling",
         R"({"rooms": [{"name": "R", "min": [0, 0], "max": [4, 4], "ceiling": null,
                        "ceilingHoles": [{"min": [1, 1], "max": [2, 2]}]}]})",
         "R: a room without a ceiling has ceiling holes"},
    };
    for (const BadLevel& c : build) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto level = LevelParser::Parse(nlohmann::json::parse(c.text), "Bad", error);
        // Parsing must succeed here; otherwise the row would be testing the wrong stage.
        ASSERT_TRUE(level) << error;
        EXPECT_FALSE(LevelBuilder::Build(*level, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace levelbuilder
