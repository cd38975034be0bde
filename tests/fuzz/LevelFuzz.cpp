// Fuzz harness for the level builder: a description is parsed, built into a scene and printed as
// the builder writes it. Whatever the input, the printed scene is JSON that reads back as the same
// tree, so no value (an infinite number, say) is lost on the way.
#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzInput.h"
#include "tools/levelbuilder/LevelBuilder.h"
#include "tools/levelbuilder/LevelParser.h"
#include "tools/levelbuilder/ScenePrinter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    engine::Content::SetRoots({GAME_CONTENT_DIR});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<levelbuilder::LevelDescription> level =
        levelbuilder::LevelParser::ParseText(fuzz::Text(data, size), "fuzz", "Fuzz", error);
    fuzz::Require(level.has_value() == error.empty());
    if (!level) return 0;
    const std::optional<nlohmann::ordered_json> scene = levelbuilder::LevelBuilder::Build(*level, error);
    if (!scene) return 0;
    const std::string text = levelbuilder::ScenePrinter::Pretty(*scene);
    std::string again;
    const std::optional<nlohmann::ordered_json> back = engine::JsonText::ParseOrdered(text, "printed", again);
    fuzz::Require(back.has_value() && *back == *scene);
    return 0;
}
