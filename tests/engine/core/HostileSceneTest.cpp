// Scene and prefab files made to hurt: each must give a clear error or warning and a safe result,
// never a crash, a hang or memory without bound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Content.h"
#include "engine/core/Core.h"
#include "engine/core/JsonText.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// The text is built by a loop, so making a very deep input needs no recursion here.
// NestedObjects(2) gives {"a":{"a":1}}: the innermost member needs a value, or the text would be
// malformed as well as deep.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

// One row of the table below. `errorFragment` may sit anywhere in the message, so a row need not
// spell out the position that the parser reports.
struct BadSceneCase {
    std::string name;
    std::string text;
    std::string errorFragment;
};

class HostileSceneText : public ::testing::TestWithParam<BadSceneCase> {};

// Repaired: a deep `settings` or a deep non-integer `id` overflowed the stack (the id was dumped into
// a warning); 1e999 escaped as an exception. Each is now the file's parse error.
TEST_P(HostileSceneText, IsRefusedWithTheFilesClearError) {
    const BadSceneCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(SceneLoader::ParseText(c.text, "Scenes/Hostile.json", error));
    // rfind with start position 0 can only match at index 0, so this is a "starts with" test: the
    // message must open with the path given to ParseText.
    EXPECT_EQ(error.rfind("Scenes/Hostile.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
}

// The 256 is the depth limit spelled out as message text. If the limit in JsonText changes, this
// string has to follow, or the four deep rows fail.
const std::string kDeep = "nested deeper than 256 levels";

// The rows nest far beyond the limit at four places: in the settings, in an id, in a component
// field and in the object tree itself. 1e999 is well-formed JSON but lies above the largest double
// (about 1.8e308). The truncated row ends inside a string.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileSceneText,
    ::testing::Values(
        BadSceneCase{"DeepSettings", "{\"settings\": " + NestedObjects(100000) + ", \"objects\": []}", kDeep},
        BadSceneCase{"DeepNonIntegerId",
                     "{\"objects\": [{\"id\": " + std::string(100000, '[') + std::string(100000, ']') + "}]}",
                     kDeep},
        BadSceneCase{"DeepComponentField",
                     "{\"objects\": [{\"components\": [{\"type\": \"Text\", \"text\": " +
                         NestedObjects(100000) + "}]}]}",
                     kDeep},
        BadSceneCase{"DeepChildren",
                     "{\"objects\": [" +
                         [] {
                             std::string s;
                             // Each turn opens two levels, an object and an array, so 50000 turns
                             // give 100000 levels. They are left unclosed, so the depth error has
                             // to be raised on the way down, before the parser can find that the
                             // closing brackets are missing.
                             for (int i = 0; i < 50000; ++i)
                                 s += "{\"children\": [";
                             return s;
                         }() +
                         "]}",
                     kDeep},
        BadSceneCase{"NumberOutOfRange", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
                     "number overflow"},
        BadSceneCase{"Truncated", R"({"objects": [{"name": "A", "components": [{"type": "Te)",
                     "parse error at line 1"}),
    testsupport::CaseName());

// Shared by the tests that build real objects. Prefabs are put straight into the asset cache under
// the path that scenes use, so no prefab file is needed on disk.
class HostileScene : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The cache is reached through static calls and is not owned by the fixture. Without this,
        // prefabs put by one test could still be found by the next one in the same process.
        Assets::ClearCache();
        EngineTest::TearDown();
    }
    // Json::parse throws on malformed text, so `json` must be well formed. What is hostile in
    // these prefabs is their structure, not their syntax.
    static void PutPrefab(const std::string& path, const std::string& json) {
        Assets::Put(path, std::make_shared<Prefab>(Json::parse(json)));
    }
    // `objects` is the text of a JSON array, brackets included. The name "Hostile" is what the
    // expected warnings carry after "[Scene] ", so the two must change together.
    static bool Load(const std::string& objects) {
        return SceneManager::LoadSceneFromJson(Json::parse("{\"objects\": " + objects + "}"), "Hostile");
    }
    // Counts nested objects as well as roots: the cycle test below expects children and
    // grandchildren in its 6.
    static size_t Objects() { return SceneManager::GetActiveScene().objectCount(); }
};

// Repaired: a prefab holding two instances of itself doubled at every level (2^64 objects allowed).
TEST_F(HostileScene, PrefabThatInstantiatesItselfTwiceIsCutAtTheCycle) {
    // The scene's instance opens Twice and builds its root object. Both children then name a
    // prefab that is still being built, so both are skipped and one object remains.
    PutPrefab("Prefabs/Twice", R"({"name": "Twice", "children": [{"prefab": "Prefabs/Twice"},
                                                                  {"prefab": "Prefabs/Twice"}]})");
    LogCapture log;
    ASSERT_TRUE(Load(R"([{"prefab": "Prefabs/Twice"}])"));
    EXPECT_EQ(Objects(), 1u);
    EXPECT_TRUE(log.Contains("[Scene] Hostile: prefab 'Prefabs/Twice' contains itself; instance skipped"));
}

TEST_F(HostileScene, CycleThroughAnotherPrefabIsCutToo) {
    // Inside A, B is built. B's first child names A, which is still open, so that instance is
    // skipped, while its sibling Leaf is built as usual. That makes 3 objects for each instance in
    // the scene. The second A is no cycle, because the first is finished by then.
    PutPrefab("Prefabs/A", R"({"name": "A", "children": [{"prefab": "Prefabs/B"}]})");
    PutPrefab("Prefabs/B", R"({"name": "B", "children": [{"prefab": "Prefabs/A"}, {"name": "Leaf"}]})");
    LogCapture log;
    ASSERT_TRUE(Load(R"([{"prefab": "Prefabs/A"}, {"prefab": "Prefabs/A"}])"));
    EXPECT_EQ(Objects(), 6u);  // A, B and Leaf, twice
    EXPECT_TRUE(log.Contains("[Scene] Hostile: prefab 'Prefabs/A' contains itself; instance skipped"));
}

TEST_F(HostileScene, SamePrefabSideBySideIsNotACycle) {
    PutPrefab("Prefabs/Leaf", R"({"name": "Leaf"})");
    // Each Pair makes 3 objects, itself and two leaves, and the scene holds two Pairs. A check
    // that remembered every prefab seen during the load, instead of only those still open, would
    // skip the repeats and end with 2 objects.
    PutPrefab("Prefabs/Pair", R"({"name": "Pair", "children": [{"prefab": "Prefabs/Leaf"},
                                                                {"prefab": "Prefabs/Leaf"}]})");
    ASSERT_TRUE(Load(R"([{"prefab": "Prefabs/Pair"}, {"prefab": "Prefabs/Pair"}])"));
    EXPECT_EQ(Objects(), 6u);
}

// Without a cycle, prefabs that each hold two of the next still double per level: one load stops at
// its object cap instead of exhausting memory.
TEST_F(HostileScene, DoublingPrefabChainStopsAtTheObjectCap) {
    // Levels 0 to 16 hold 1, 2, 4 and so on up to 65536 objects, 131071 in all. With 15 levels the
    // sum would be 32767, below the cap of 50000, and the test would show nothing.
    constexpr int kLevels = 17;  // 2^17 objects would be built
    for (int i = 0; i < kLevels; ++i) {
        // Level i refers to level i + 1, which is put one turn later, so the whole chain has to be
        // in the cache before Load. The last level is a plain leaf, which ends the chain without a
        // cycle.
        const std::string next = "Prefabs/Level" + std::to_string(i + 1);
        PutPrefab("Prefabs/Level" + std::to_string(i),
                  i + 1 == kLevels ? R"({"name": "Leaf"})"
                                   : R"({"name": "Node", "children": [{"prefab": ")" + next +
                                         R"("}, {"prefab": ")" + next + R"("}]})");
    }
    LogCapture log;
    ASSERT_TRUE(Load(R"([{"prefab": "Prefabs/Level0"}])"));
    // Reaching the cap is not a failed load: the call returns true and exactly the capped number
    // of objects stays. The warning spells the cap out as 50000, so changing the constant means
    // changing that text too.
    EXPECT_EQ(Objects(), SceneLoader::kMaxObjectsPerLoad);
    EXPECT_TRUE(log.Contains("[Scene] Hostile: more than 50000 objects in one load; the rest is skipped"));
}

struct BadFieldCase {
    std::string name;
    std::string component;  // one component entry
    std::string warning;    // the exact line
};

class HostileFieldValues : public testsupport::EngineTest,
                           public ::testing::WithParamInterface<BadFieldCase> {};

// Repaired: such values were converted with undefined results (a float of 3e38 or 1e10 into an
// integer or enum, 1e39 into an infinite float, "#-1-1-1" read as a colour). Each is refused, the
// field keeps its default, and the warning names the file and the field.
TEST_P(HostileFieldValues, AreRefusedNamingTheFileAndField) {
    const BadFieldCase& c = GetParam();
    LogCapture log;
    // The document is valid JSON and only a field value is bad, so the load must still succeed and
    // the object must still exist.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(
        Json::parse(R"({"objects": [{"name": "A", "components": [)" + c.component + "]}]}"),
        "Scenes/Bad.json"));
    EXPECT_TRUE(log.Contains(c.warning)) << c.component;
    GameObject* go = GameObject::Find("A");
    ASSERT_NE(go, nullptr);
    // A row holds either a Text or a Light, so one of the two blocks runs. It checks both fields
    // whichever one was bad, so a refused value must not disturb its neighbour either. The numbers
    // repeat the components' defaults and must follow them.
    if (const Text* text = go->GetComponent<Text>()) {
        EXPECT_EQ(text->fontSize, 14);
        EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
    }
    if (const Light* light = go->GetComponent<Light>()) {
        EXPECT_EQ(light->intensity, 1.0f);
        EXPECT_EQ(light->lightType, LightType::Point);
    }
}

// The path and the object name are fixed to those used in the test body. FieldWarning("color",
// "Text") gives "... field 'color' of Text on 'A' is unknown ...".
std::string FieldWarning(const std::string& field, const std::string& type) {
    return "[Scene] Scenes/Bad.json: field '" + field + "' of " + type +
           " on 'A' is unknown or has a bad value; kept its default";
}

// 1e39 is a valid double, so the parser accepts it, but it lies above the largest float (about
// 3.4e38). 3e38 would fit a float but no integer. 4294967296 is 2^32, which becomes 0 when cut to
// 32 bits and would look like a harmless size.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileFieldValues,
    ::testing::Values(BadFieldCase{"ColourWithSigns", R"({"type": "Text", "color": "#-1-1-1"})",
                                   FieldWarning("color", "Text")},
                      BadFieldCase{"ColourWithSpaces", R"({"type": "Text", "color": "# f f f"})",
                                   FieldWarning("color", "Text")},
                      BadFieldCase{"ColourAboveFloat", R"({"type": "Text", "color": [1e39, 0, 0]})",
                                   FieldWarning("color", "Text")},
                      BadFieldCase{"EnumGivenTenBillion", R"({"type": "Text", "alignment": 1e10})",
                                   FieldWarning("alignment", "Text")},
                      BadFieldCase{"EnumGivenMinusTenBillion", R"({"type": "Light", "lightType": -1e10})",
                                   FieldWarning("lightType", "Light")},
                      BadFieldCase{"IntGivenTwoToThe32", R"({"type": "Text", "fontSize": 4294967296})",
                                   FieldWarning("fontSize", "Text")},
                      BadFieldCase{"IntGivenThreeE38", R"({"type": "Text", "fontSize": 3e38})",
                                   FieldWarning("fontSize", "Text")},
                      BadFieldCase{"FloatAboveFloatRange", R"({"type": "Light", "intensity": 1e39})",
                                   FieldWarning("intensity", "Light")},
                      BadFieldCase{"FloatGivenAString", R"({"type": "Light", "intensity": "bright"})",
                                   FieldWarning("intensity", "Light")}),
    testsupport::CaseName());

// These rows spoil values of the object itself, such as its layer or position, where BadFieldCase
// spoils a component's field. Each `object` must be named "A", since the test looks it up by that
// name.
struct BadObjectCase {
    std::string name;
    std::string object;
    std::string warning;
};

class HostileObjectValues : public testsupport::EngineTest,
                            public ::testing::WithParamInterface<BadObjectCase> {};

TEST_P(HostileObjectValues, AreRefusedNamingTheFileAndField) {
    const BadObjectCase& c = GetParam();
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(Json::parse(R"({"objects": [)" + c.object + "]}"),
                                                "Scenes/Bad.json"));
    EXPECT_TRUE(log.Contains(c.warning)) << c.object;
    GameObject* go = GameObject::Find("A");
    ASSERT_NE(go, nullptr);
    // All three defaults are checked for every row, so refusing one value must leave the others
    // alone too.
    EXPECT_EQ(go->layer(), 0);
    EXPECT_EQ(go->transform().localPosition(), Vec3(0.0f));
    EXPECT_EQ(go->transform().localScale(), Vec3(1.0f));
}

// 4294967297 is 2^32 + 1 and would turn into layer 1 when cut to 32 bits, so a range check made
// after the conversion would let it pass. One bad number refuses the whole position. Lists appear
// in the warnings by the size of their outermost level: [[[[1]]]] counts as 1 item.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileObjectValues,
    ::testing::Values(
        BadObjectCase{"LayerTwoToThe32PlusOne", R"({"name": "A", "layer": 4294967297})",
                      "[Scene] Scenes/Bad.json: 'layer' of 'A' has a bad value 4294967297; kept its default"},
        BadObjectCase{"LayerAboveThirtyOne", R"({"name": "A", "layer": 40})",
                      "[Scene] Scenes/Bad.json: 'layer' of 'A' has a bad value 40; kept its default"},
        BadObjectCase{
            "PositionAboveFloat", R"({"name": "A", "position": [0, 1e39, 0]})",
            "[Scene] Scenes/Bad.json: 'position' of 'A' has a bad value [... 3 items]; kept its default"},
        BadObjectCase{"ScaleAsText", R"({"name": "A", "scale": "big"})",
                      "[Scene] Scenes/Bad.json: 'scale' of 'A' has a bad value \"big\"; kept its default"},
        BadObjectCase{"DeepIdIsShownShort", R"({"name": "A", "id": [[[[1]]]]})",
                      "[Scene] Scenes/Bad.json: object id [... 1 items] is not an integer"}),
    testsupport::CaseName());

TEST_F(HostileScene, EventArgumentsOutOfRangeAreRefused) {
    LogCapture log;
    // Two buttons let one load show both refusals. The JSON number's own kind picks the range:
    // 1e39 is a floating-point literal and is held to float, 4294967297 is a whole number and is
    // held to the integer range.
    ASSERT_TRUE(Load(R"([{"name": "A", "components": [{"type": "Button", "onClick": [
        {"component": "Button", "operation": "Select", "argument": 1e39}]}]},
        {"name": "B", "components": [{"type": "Button", "onClick": [
        {"component": "Button", "operation": "Select", "argument": 4294967297}]}]}])"));
    EXPECT_TRUE(log.Contains("[Scene] Hostile: event argument 1e+39 is out of the float range"));
    EXPECT_TRUE(log.Contains("[Scene] Hostile: event argument 4294967297 is out of the integer range"));
}

// Repaired: the asynchronous load copied the whole document; a deep one now fails at its parse
// and the game falls back as for any broken scene file.
TEST_F(HostileScene, AsyncLoadOfADeepSceneFallsBackWithTheParseError) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("hostile-scenes-" + std::to_string(::getpid()));
    fs::create_directories(root / "Scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the load starts.
    std::ofstream(root / "Scenes" / "Deep.json")
        << "{\"settings\": " << NestedObjects(100000) << ", \"objects\": []}";
    auto roots = Content::Roots();
    roots.insert(roots.begin(), root);
    Content::SetRoots(roots);
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Deep");
    // The bound of 10 frames turns a load that does not finish into a failed check below instead
    // of a test that hangs.
    for (int i = 0; i < 10 && !op->isDone(); ++i)
        Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.ContainsFragment("[Scene] Scenes/Deep.json: nested deeper than 256 levels"));
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Deep");
    // The checks above are EXPECTs, which do not leave the function, so the directory is removed
    // even when one of them fails.
    fs::remove_all(root);
}

}  // namespace
