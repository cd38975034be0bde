/*
 * Takes a small level from JSON text through LevelParser::Parse and LevelBuilder::Build to scene
 * JSON, loads that into the engine and measures the resulting objects by collider bounds and rays.
 * The fixture repeats this path for each of its tests, so they share the level text but no built
 * state. The error tests stop at Build, need no engine, and compare the message it leaves in the
 * caller's string.
 */
#include "tools/levelbuilder/LevelBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "tools/levelbuilder/LevelParser.h"

namespace levelbuilder {
namespace {

using engine::Vec3;

// A 4 x 4 m room with a door in its north wall, a crate, a ramp, three steps, a round pillar, a
// lamp, a spawn with the camera and a marker.
const char* kTinyLevel = R"({
  "name": "Tiny",
  "settings": {"ambientColor": [0.1, 0.1, 0.1]},
  "defaults": {"wallHeight": 2.5, "wallThickness": 0.2, "slabThickness": 0.2, "material": "Concrete", "layer": 11},
  "rooms": [{"name": "Room", "min": [0, 0], "max": [4, 4], "floor": "Wood", "ceiling": null,
             "openings": [{"wall": "north", "offset": 0.5, "width": 1, "height": 2}]}],
  "boxes": [{"name": "Crate", "center": [1, 0.25, 1], "size": [0.5, 0.5, 0.5], "material": "Wood"}],
  "ramps": [{"name": "Ramp", "from": [3, 0, 0.5], "to": [3, 1, 2.5], "width": 1}],
  "stairs": [{"name": "Steps", "from": [1, 0, 2.5], "direction": "east", "steps": 3, "rise": 0.2, "run": 0.3,
              "width": 1}],
  "pillars": [{"name": "Column", "at": [2, 2], "size": 0.3, "shape": "Cylinder"}],
  "lights": [{"name": "Lamp", "type": "Spot", "position": [2, 2.4, 2], "rotation": [90, 0, 0], "spotAngle": 50}],
  "spawns": [{"name": "PlayerSpawn", "position": [2, 0, 0.5], "yaw": "north", "camera": true}],
  "markers": [{"name": "Exit", "position": [2.5, 0, 4.5], "tag": "Finish"}]
})";

// An ASSERT that fails in SetUp keeps googletest from running the test body, so the tests can take
// a loaded scene for granted.
class LevelBuilderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        const auto level = LevelParser::Parse(nlohmann::json::parse(kTinyLevel), "fallback", error);
        ASSERT_TRUE(level) << error;
        const auto scene = LevelBuilder::Build(*level, error);
        ASSERT_TRUE(scene) << error;
        scene_ = *scene;
        // Build hands back an ordered_json, while the loader is given a plain json; going through
        // text converts one to the other and loads just what a written scene file would hold.
        ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson(nlohmann::json::parse(scene_.dump()), "Tiny"));
    }
    // ASSERT macros need a function returning void, so a missing object or collider is recorded as
    // a non-fatal failure and empty bounds come back instead of a null dereference.
    static engine::Bounds BoundsOf(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        auto* collider = go->GetComponent<engine::Collider>();
        EXPECT_NE(collider, nullptr) << path;
        return collider ? collider->bounds() : engine::Bounds{};
    }
    // Compares opposite corners of the collider's bounds axis by axis with a tolerance of 0.001,
    // since positions and sizes pass through float arithmetic.
    static void ExpectBox(const std::string& path, const Vec3& min, const Vec3& max) {
        SCOPED_TRACE(path);
        const engine::Bounds b = BoundsOf(path);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min()[i], min[i], 1e-3f) << "axis " << i;
            EXPECT_NEAR(b.max()[i], max[i], 1e-3f) << "axis " << i;
        }
    }
    // The scene as built, before loading, for checks on values that belong to no object, such as
    // the settings.
    nlohmann::ordered_json scene_;
};

TEST_F(LevelBuilderTest, RoomBecomesAFloorAndFourWallsCutAroundTheDoor) {
    // The room's min and max are the inner faces of its walls. The floor reaches one wall
    // thickness further, 0 - 0.2 to 4 + 0.2, so the walls stand on it, and its top lies at y 0
    // with the slab below.
    ExpectBox("Geometry/Room/Floor", {-0.2f, -0.2f, -0.2f}, {4.2f, 0, 4.2f});
    EXPECT_EQ(engine::GameObject::Find("Geometry/Room/Ceiling"), nullptr);
    // The south and north walls own the corners, running from -0.2 to 4.2 in x, while the east and
    // west walls span just 0 to 4 in z. Boxes therefore meet at the corners without overlapping.
    ExpectBox("Geometry/Room/SouthWall", {-0.2f, 0, -0.2f}, {4.2f, 2.5f, 0});
    ExpectBox("Geometry/Room/EastWall", {4, 0, 0}, {4.2f, 2.5f, 4});
    ExpectBox("Geometry/Room/WestWall", {-0.2f, 0, 0}, {0, 2.5f, 4});
    // The door is 1 m wide, centred 0.5 m east of the room's middle (x 2 to 3), 2 m high.
    ExpectBox("Geometry/Room/NorthWall.Segment1", {-0.2f, 0, 4}, {2, 2.5f, 4.2f});
    // The lintel fills what the door leaves of the wall's height, from 2 to 2.5.
    ExpectBox("Geometry/Room/NorthWall.Lintel1", {2, 2, 4}, {3, 2.5f, 4.2f});
    ExpectBox("Geometry/Room/NorthWall.Segment2", {3, 0, 4}, {4.2f, 2.5f, 4.2f});
    // The opening gives no bottom and starts at the floor, so there is nothing to fill beneath it.
    EXPECT_EQ(engine::GameObject::Find("Geometry/Room/NorthWall.Sill1"), nullptr);
    // One can walk through it: a ray at waist height passes, one at head height hits the lintel.
    EXPECT_FALSE(engine::Physics::Raycast({2.5f, 1, 3}, {0, 0, 1}, 3.0f));
    // Both rays start inside at z 3 and reach z 6, well past the wall's outer face at 4.2, so a
    // miss means the whole thickness is open.
    EXPECT_TRUE(engine::Physics::Raycast({2.5f, 2.2f, 3}, {0, 0, 1}, 3.0f));
}

TEST_F(LevelBuilderTest, SurfacesCarryRenderAndPhysicsMaterialsOnTheirLayer) {
    engine::GameObject* floor = engine::GameObject::Find("Geometry/Room/Floor");
    ASSERT_NE(floor, nullptr);
    // Layer 11 and the walls' Concrete come from the level's defaults; the room's own "floor"
    // entry replaces the material for the slab alone.
    EXPECT_EQ(floor->layer(), 11);
    EXPECT_EQ(floor->GetComponent<engine::BoxCollider>()->material(), "Wood");
    EXPECT_EQ(floor->GetComponent<engine::MeshRenderer>()->mesh, "Box");
    EXPECT_EQ(
        engine::GameObject::Find("Geometry/Room/WestWall")->GetComponent<engine::BoxCollider>()->material(),
        "Concrete");
    engine::RaycastHit hit;
    // The point (0.5, 0.5) is clear of the crate, whose footprint begins at 0.75, so the floor is
    // the first thing below.
    ASSERT_TRUE(engine::Physics::Raycast({0.5f, 1, 0.5f}, {0, -1, 0}, hit, 2.0f));
    EXPECT_EQ(hit.collider->material(), "Wood");
    EXPECT_EQ(hit.collider->name(), "Floor");
}

TEST_F(LevelBuilderTest, CrateRampStepsAndPillarHaveTheSizesAsked) {
    ExpectBox("Geometry/Crate", {0.75f, 0, 0.75f}, {1.25f, 0.5f, 1.25f});
    // Steps rise 0.2 m every 0.3 m eastwards from x = 1.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::RaycastHit hit;
        // Each ray falls on the middle of a tread: the first spans x 1 to 1.3, hence 1.15.
        // Starting at height 2, the surface height is 2 minus the distance: 0.2, 0.4, then 0.6.
        ASSERT_TRUE(engine::Physics::Raycast({1.15f + 0.3f * i, 2, 2.5f}, {0, -1, 0}, hit, 3.0f));
        EXPECT_NEAR(2.0f - hit.distance, 0.2f * (i + 1), 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
    // The ramp's surface runs from (3, 0, 0.5) up to (3, 1, 2.5): halfway it is 0.5 m up.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({3, 2, 1.5f}, {0, -1, 0}, hit, 3.0f));
    EXPECT_EQ(hit.collider->name(), "Ramp");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // Rising 1 over a run of 2 gives a slope of atan(0.5), about 26.6 degrees. The normal tilts
    // back towards the low end, so its z is about -0.447.
    EXPECT_NEAR(hit.normal.z, -std::sin(std::atan(0.5f)), 1e-3f);
    // The round pillar is a capsule collider under a cylinder mesh, floor to wall top.
    engine::GameObject* column = engine::GameObject::Find("Geometry/Column");
    ASSERT_NE(column, nullptr);
    EXPECT_NE(column->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(column->GetComponent<engine::MeshRenderer>()->mesh, "Cylinder");
    // The pillar states no height and takes the default wall height of 2.5; its size is a
    // diameter, so it spans 2 - 0.15 to 2 + 0.15.
    ExpectBox("Geometry/Column", {1.85f, 0, 1.85f}, {2.15f, 2.5f, 2.15f});
}

TEST_F(LevelBuilderTest, LightsSpawnCameraAndMarkersBecomeObjects) {
    engine::GameObject* lamp = engine::GameObject::Find("Lights/Lamp");
    ASSERT_NE(lamp, nullptr);
    auto* light = lamp->GetComponent<engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->lightType, engine::LightType::Spot);
    EXPECT_EQ(light->spotAngle, 50.0f);
    // A turn of 90 degrees about x takes the forward axis from +z to -y.
    EXPECT_NEAR(lamp->transform().forward().y, -1.0f, 1e-4f);  // pitched down at the floor

    engine::GameObject* spawn = engine::GameObject::Find("Markers/PlayerSpawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->transform().position(), Vec3(2, 0, 0.5f));
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    // The spawn stands at y 0 and the level gives no camera height, so 1.6 is the eye height the
    // builder adds.
    EXPECT_NEAR(camera->transform().position().y, 1.6f, 1e-5f);
    // North is +z, the same direction as the room's north wall.
    EXPECT_NEAR(camera->transform().forward().z, 1.0f, 1e-5f);
    EXPECT_EQ(engine::GameObject::FindWithTag("Finish"), engine::GameObject::Find("Markers/Exit"));
    EXPECT_EQ(scene_["settings"]["ambientColor"][0], 0.1);
}

// One wall that must be refused: `openings` is a raw JSON array spliced into the level text, and
// `error` is the whole expected message.
struct BadWall {
    const char* label;
    const char* openings;
    const char* error;
};

TEST(LevelBuilderErrorTest, OpeningsThatDoNotFitAreRefusedWithTheirPlace) {
    // The first opening, 3 wide, is shorter than the 4 m wall, but its offset pushes it past an
    // end. The second tops out at 1 + 2 = 3, above the wall's 2.5. The third pair lies 0.5 apart
    // at width 1, so they share half a metre.
    const BadWall cases[] = {
        {"wider than the wall", R"([{"offset": 1, "width": 3}])",
         "Fence: opening 1 does not fit along the wall"},
        {"above the wall", R"([{"offset": 2, "width": 1, "height": 2, "bottom": 1}])",
         "Fence: opening 1 reaches above the wall"},
        {"overlapping", R"([{"offset": 1, "width": 1}, {"offset": 1.5, "width": 1}])",
         "Fence: opening 2 overlaps the one before it"},
    };
    for (const BadWall& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text =
            std::string(R"({"walls": [{"name": "Fence", "from": [0, 0], "to": [4, 0],)") +
            R"("height": 2.5, "openings": )" + c.openings + "}]}";
        std::string error;
        const auto level = LevelParser::Parse(nlohmann::json::parse(text), "Bad", error);
        // Parsing has to succeed, which shows that the fit of openings is judged by Build and not
        // by the parser.
        ASSERT_TRUE(level) << error;
        EXPECT_FALSE(LevelBuilder::Build(*level, error));
        // The match is exact, so rewording a message in the builder means changing it here too;
        // openings are numbered from 1.
        EXPECT_EQ(error, c.error);
    }
}

// An opening in a wall that is left out contradicts itself, and Build must report it by room and
// side instead of quietly dropping the opening.
TEST(LevelBuilderErrorTest, OpeningInAnOmittedWallIsRefused) {
    const char* text = R"({"rooms": [{"name": "Closet", "min": [0, 0], "max": [2, 2], "omitWalls": ["east"],
                          "openings": [{"wall": "east", "width": 0.8}]}]})";
    std::string error;
    const auto level = LevelParser::Parse(nlohmann::json::parse(text), "Bad", error);
    ASSERT_TRUE(level) << error;
    EXPECT_FALSE(LevelBuilder::Build(*level, error));
    EXPECT_EQ(error, "Closet: the east wall is omitted but has openings");
}

}  // namespace
}  // namespace levelbuilder
