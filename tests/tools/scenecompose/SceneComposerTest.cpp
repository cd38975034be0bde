// Composing a scene from a base, the composition's own objects and its parts: placement at a named
// object, ids that clash across parts, and parts of the wrong form.
#include <gtest/gtest.h>

#include "tools/scenecompose/SceneComposer.h"

namespace scenecompose {
namespace {

using Json = nlohmann::ordered_json;

// Builds scenes from small inline JSON literals and checks what comes back. Base() supplies the
// base scene, each test folds parts into a composition with AddPart, and Compose then merges that
// composition with the base. Both calls report through the same error string, and a refusal shows
// as a false result with text in it.
Json Base() {
    return Json::parse(R"({"settings": {"fog": 1},
        "objects": [{"id": 1, "name": "Markers", "children": [
            {"id": 2, "name": "Spawn", "position": [1, 0, 2], "rotation": [0, 90, 0]}]},
            {"id": 3, "name": "Main Camera"}]})");
}

TEST(SceneComposerTest, PartsAddTheirObjectsAfterTheCompositionsOwn) {
    Json composition = Json::parse(R"({"base": "L", "remove": ["Main Camera"],
        "objects": [{"id": 10, "name": "Player", "at": "Markers/Spawn"}]})");
    std::string error;
    ASSERT_TRUE(
        SceneComposer::AddPart(composition, Json::parse(R"({"objects": [{"id": 20, "name": "A"}]})"), error));
    ASSERT_TRUE(
        SceneComposer::AddPart(composition, Json::parse(R"({"objects": [{"id": 30, "name": "B"}]})"), error));
    const std::optional<Json> scene = SceneComposer::Compose(composition, Base(), error);
    ASSERT_TRUE(scene) << error;
    const Json& objects = (*scene)["objects"];
    // The four are Markers, Player, A and B: Main Camera is removed by name, and Spawn does not
    // count because it is nested under Markers.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]["name"], "Markers");
    EXPECT_EQ(objects[1]["name"], "Player");
    EXPECT_EQ(objects[1]["position"], Json::parse("[1, 0, 2]"));
    // The angle is compared with a tolerance, while the position taken from Spawn must match
    // exactly.
    EXPECT_NEAR(objects[1]["rotation"][1].get<double>(), 90.0, 1e-3);
    EXPECT_EQ(objects[2]["name"], "A");
    EXPECT_EQ(objects[3]["name"], "B");
    EXPECT_EQ((*scene)["settings"]["fog"], 1);
}

TEST(SceneComposerTest, AnIdUsedInTwoPartsIsRefused) {
    Json composition = Json::parse(R"({"base": "L", "objects": [{"id": 10}]})");
    std::string error;
    ASSERT_TRUE(SceneComposer::AddPart(composition, Json::parse(R"({"objects": [{"id": 20}]})"), error));
    // Adding the second part succeeds even though id 20 is already taken; the clash surfaces only
    // in Compose, whose error must name the id.
    ASSERT_TRUE(SceneComposer::AddPart(composition, Json::parse(R"({"objects": [{"id": 20}]})"), error));
    EXPECT_FALSE(SceneComposer::Compose(composition, Base(), error));
    EXPECT_NE(error.find("20"), std::string::npos) << error;
}

TEST(SceneComposerTest, APartOfTheWrongFormIsRefused) {
    // The three forms are a part that is not an object, one whose objects is not a list, and one
    // carrying remove, which the composition itself may use.
    for (const char* text : {R"([1, 2])", R"({"objects": 5})", R"({"remove": ["Main Camera"]})"}) {
        Json composition = Json::parse(R"({"base": "L"})");
        std::string error;
        EXPECT_FALSE(SceneComposer::AddPart(composition, Json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace scenecompose
