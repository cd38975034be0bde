// Fuzz harness for the scene and prefab loader. The input is parsed as a scene file and loaded as
// the active scene of a fresh headless engine, which then runs one frame; its first object is also
// put in the asset cache as the prefab "Prefabs/FuzzSelf", so inputs can instantiate themselves
// (and so reach the cycle check and the object cap). Nothing may crash, hang or exhaust memory.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    engine::Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<nlohmann::json> scene =
        engine::SceneLoader::ParseText(fuzz::Text(data, size), "fuzz", error);
    fuzz::Require(scene.has_value() == error.empty());
    if (!scene) return 0;
    engine::Engine headless;  // per input, so no state carries from one input to the next
    engine::Assets::ClearCache();
    if (scene->is_object()) {
        auto objects = scene->find("objects");
        if (objects != scene->end() && objects->is_array() && !objects->empty() &&
            objects->front().is_object())
            engine::Assets::Put("Prefabs/FuzzSelf", std::make_shared<engine::Prefab>(objects->front()));
    }
    if (engine::SceneManager::LoadSceneFromJson(*scene, "Fuzz")) headless.StepFrames(1, 1.0f / 60.0f);
    engine::Assets::ClearCache();
    return 0;
}
