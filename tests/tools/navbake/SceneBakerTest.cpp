// Baking a built scene: which colliders become the mesh, a bake layer without a number, and the
// build's own mesh of the test level, which an in-process bake must reproduce byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "support/EngineFixture.h"
#include "tools/navbake/SceneBaker.h"

namespace navbake {
namespace {

using engine::Vec3;
using Json = nlohmann::json;

// The wall below is expected in the mesh with default NavSettings, so this number must belong to
// one of their bake layers.
constexpr int kEnvironment = 11;

// Makes a scene object with a unit box collider, so the scale is the size in metres and `at` is
// the centre. `extra` is added after that collider and never replaces it.
Json Box(int id, const std::string& name, int layer, const Vec3& at, const Vec3& size,
         Json extra = Json::array(), bool active = true) {
    // Json::array is spelled out because nlohmann reads a plain brace list of pairs that begin
    // with strings as an object.
    Json components = Json::array({{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}});
    for (const Json& c : extra)
        components.push_back(c);
    return {{"id", id},
            {"name", name},
            {"layer", layer},
            {"active", active},
            {"position", {at.x, at.y, at.z}},
            {"scale", {size.x, size.y, size.z}},
            {"components", components}};
}

// Opened in binary so that the mesh is compared with the exact bytes on disk. A file that cannot
// be opened gives nullopt, which differs from an empty file.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SceneBakerTest : public testsupport::EngineTest {};

TEST_F(SceneBakerTest, OnlyStaticSolidCollidersOfTheBakeLayersBecomeTheMesh) {
    // A 2 x 3 x 2 m block every 4 m along a 30 m floor; each stands where a walker would be.
    struct Case {
        // `baked` is the expected result: whether the block ends up in the mesh as an obstacle.
        const char* name;
        int layer;
        Json extra;
        bool active;
        bool baked;
    };
    // Each unbaked row differs from "Wall" in one point: another layer, a Rigidbody, a
    // NavMeshObstacle (even one that does not carve), or being inactive.
    const Case cases[] = {
        {"Wall", kEnvironment, Json::array(), true, true},
        {"Prop", 0, Json::array(), true, false},
        // A solid box with a trigger of its own: the solid one is baked, the trigger is not.
        {"Trigger", kEnvironment, Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}}}), true, true},
        {"Crate", kEnvironment, Json::array({{{"type", "Rigidbody"}}}), true, false},
        {"Door", kEnvironment, Json::array({{{"type", "NavMeshObstacle"}, {"carving", false}}}), true, false},
        {"Stored", kEnvironment, Json::array(), false, false},
    };
    // The floor spans x from -2 to 30 with its top at 0. The blocks are 3 m high and centred at
    // 1.5, so they stand exactly on it.
    Json objects = Json::array({Box(1, "Floor", kEnvironment, {14, -0.1f, 0}, {32, 0.2f, 6})});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Ids start at 2 because the floor has 1.
        Json box = Box(static_cast<int>(i) + 2, c.name, c.layer, {4.0f * static_cast<float>(i), 1.5f, 0},
                       {2, 3, 2}, c.extra, c.active);
        objects.push_back(box);
    }
    std::string error;
    std::optional<engine::NavMeshData> mesh =
        SceneBaker::Bake({{"objects", objects}}, "Blocks", engine::NavSettings{}, error);
    ASSERT_TRUE(mesh) << error;
    // The mesh is moved into the navigation system, so `mesh` must not be read after this.
    ASSERT_TRUE(engine::NavigationSystem::Current()->UseMesh(std::move(*mesh), "Blocks"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        engine::NavMeshHit hit;
        // Samples the middle of the block. Its sides are 1 m away and the search reaches only 0.3
        // m, so the floor beside a baked block cannot be found by mistake.
        const bool walkable = engine::NavMesh::SamplePosition({4.0f * static_cast<float>(i), 0, 0}, hit, 0.3f,
                                                              engine::NavMesh::AllAreas);
        // A baked block is solid: no floor is left inside it.
        EXPECT_EQ(walkable, !cases[i].baked);
    }
}

TEST_F(SceneBakerTest, ABakeLayerWithoutANumberIsAnError) {
    engine::NavSettings settings;
    // The first layer resolves, so the error must name the second. The scene is empty too, which
    // shows that layers are checked before the lack of geometry is reported.
    settings.bakeLayers = {"Environment", "Nowhere"};
    std::string error;
    EXPECT_FALSE(SceneBaker::Bake({{"objects", Json::array()}}, "Empty", settings, error));
    EXPECT_EQ(error, "the bake layer 'Nowhere' has no number in Settings/Layers.json");
}

TEST_F(SceneBakerTest, ASceneWithNothingToBakeIsAnError) {
    std::string error;
    // The scene does hold a box, but on layer 0, which is not baked. Having objects is therefore
    // not enough.
    EXPECT_FALSE(SceneBaker::Bake({{"objects", Json::array({Box(1, "Prop", 0, {0, 0, 0}, {1, 1, 1})})}},
                                  "Props", engine::NavSettings{}, error));
    EXPECT_EQ(error, "there is no geometry to bake");
}

TEST_F(SceneBakerTest, TheBuildsTestLevelMeshIsWhatTheBakerMakesOfItsScene) {
    const std::optional<std::string> scene = ReadFile(GAME_GENERATED_CONTENT_DIR "/Scenes/TestLevel.json");
    const std::optional<std::string> built =
        ReadFile(GAME_GENERATED_CONTENT_DIR "/NavMeshes/TestLevel.navmesh");
    ASSERT_TRUE(scene && built);
    const Json json = Json::parse(*scene);
    // The scene names its mesh in its settings, and that name must match the file read above.
    EXPECT_EQ(json["settings"]["navMesh"], "TestLevel");
    std::string error;
    engine::NavBakeStats stats;
    // Uses the loaded settings instead of the defaults, since a mesh baked with other values would
    // not match the built one.
    std::optional<engine::NavMeshData> mesh =
        SceneBaker::Bake(json, "TestLevel", engine::NavSettings::Load(), error, &stats);
    ASSERT_TRUE(mesh) << error;
    // Equality of bytes also requires baking to be deterministic: the same scene and settings must
    // give the same order and the same numbers.
    EXPECT_EQ(mesh->Serialize(), *built);
    // Two nearly empty meshes would be equal as well, so a minimum size is checked too.
    EXPECT_GT(stats.polygons, 50);
}

}  // namespace
}  // namespace navbake
