/*
 * Checks JSON text on its way out and on its way in. Scenes printed by ScenePrinter::Pretty must
 * have a fixed layout and read back through JsonText::ParseOrdered as the same values. Raw level
 * texts go through LevelParser::ParseText, whose errors must start with the path it was given. The
 * last test carries a parsed level on to LevelBuilder::Build, which has to catch what parsing lets
 * through.
 */
#include "tools/levelbuilder/ScenePrinter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonText.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/LevelParser.h"

namespace levelbuilder {
namespace {

using Json = nlohmann::ordered_json;

// An array stays on one line only if it holds nothing but numbers: [1, 2] does, while [true, 1]
// and the list of lists are opened up. Empty arrays and objects stay closed. The double space
// inside the string "[1,  2]" must survive, so text within quotes may not be laid out anew.
TEST(ScenePrinter, IndentsTwoSpacesAndKeepsNumberRowsOnOneLine) {
    const Json scene = Json::parse(R"({"name": "A", "objects": [{"position": [1, -2.5, 1e-05],
        "children": [], "components": [{"type": "X", "list": [[1, 2], [3]], "flags": [true, 1],
        "text": "[1,  2]"}], "empty": {}}]})");
    EXPECT_EQ(ScenePrinter::Pretty(scene), R"({
  "name": "A",
  "objects": [
    {
      "position": [1, -2.5, 1e-05],
      "children": [],
      "components": [
        {
          "type": "X",
          "list": [
            [1, 2],
            [3]
          ],
          "flags": [
            true,
            1
          ],
          "text": "[1,  2]"
        }
      ],
      "empty": {}
    }
  ]
}
)");
}

// Repaired: the pretty printer was a regular expression that overflowed the stack on one array of
// 5,000 numbers in a level's settings.
TEST(ScenePrinter, LongNumberRowsAndDeepTreesPrintAndReadBack) {
    Json scene = Json::object();
    Json& row = scene["settings"]["row"] = Json::array();
    // Halves are exact in binary, so the comparison after reading back needs no tolerance.
    for (int i = 0; i < 5000; ++i)
        row.push_back(i * 0.5);
    Json* deep = &scene["deep"];
    // Indexing a null value with a key turns it into an object, so each pass adds one level. With
    // the root that makes kMaxDepth - 2 nested objects, which keeps the tree just within the
    // reader's limit.
    for (int i = 0; i < engine::JsonText::kMaxDepth - 3; ++i)
        deep = &(*deep)["a"];
    *deep = 1;
    const std::string text = ScenePrinter::Pretty(scene);
    std::string error;
    const auto back = engine::JsonText::ParseOrdered(text, "printed", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, scene);
    // Equal values alone would not show the layout; this shows that the long row stayed on one
    // line and that 0 is still printed as 0.0.
    EXPECT_NE(text.find("\"row\": [0.0, 0.5, 1.0, 1.5,"), std::string::npos);
}

TEST(LevelText, HostileDescriptionsGiveTheFilesClearError) {
    // The cases fail at different stages: nesting depth, a number too large for a double (1e999),
    // text that ends too early, and finally a level rule on well-formed JSON.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"settings\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "Levels/Bad.json: nested deeper than 256 levels"},
        {R"({"rooms": [{"min": [0, 1e999], "max": [1, 1]}]})",
         "Levels/Bad.json: [json.exception.out_of_range.406]"},
        {R"({"rooms": [{"min": [0, 0], "max": [1, 1]}], "name": )", "Levels/Bad.json: parse error at line 1"},
        {R"({"rooms": [{"min": [0, 0], "max": "far"}]})",
         "Levels/Bad.json: rooms[0]: 'max' must be 2 numbers"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(LevelParser::ParseText(text, "Levels/Bad.json", "Bad", error));
        // rfind with position 0 tests for a prefix, so the rest of the JSON library's wording is
        // left open.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// A room of finite corners can still be infinitely wide in float arithmetic; the builder refuses it
// rather than writing null sizes into the scene.
TEST(LevelText, SizesBeyondFloatRangeAreRefusedByTheBuilder) {
    // Each corner fits a float, whose largest value is about 3.4e38, but the width is 3e38 + 3e38
    // = 6e38 and becomes infinite. Parsing therefore succeeds and only the computed size gives the
    // problem away.
    std::string error;
    const auto level = LevelParser::ParseText(R"({"rooms": [{"min": [-3e38, 0], "max": [3e38, 4]}]})",
                                              "Levels/Wide.json", "Wide", error);
    ASSERT_TRUE(level) << error;
    EXPECT_FALSE(LevelBuilder::Build(*level, error));
    EXPECT_EQ(error, "a size or position computed from the level is out of float range");
}

}  // namespace
}  // namespace levelbuilder
