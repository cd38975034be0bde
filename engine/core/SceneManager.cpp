/*
 * Switches the active scene, either at the end of a frame or in stages for an async load.
 * LoadScene only records a name; ProcessFrameEnd carries it out, then moves the oldest async
 * operation on by one stage. Loads by name end in SwitchTo, which gets the JSON and passes it to
 * Activate, while LoadSceneFromJson goes to Activate directly. When SwitchTo fails it can try one
 * other scene through FallBackFrom.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

using Json = nlohmann::json;

Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene&, Scene&> SceneManager::activeSceneChanged;
Event<Scene&> SceneManager::sceneUnloaded;

namespace {
std::string ScenePath(std::string_view name) {
    return "Scenes/" + std::string(name) + ".json";
}
}  // namespace

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

SceneManager* SceneManager::Instance() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->scenes() : nullptr;
}

// The flag is set before reading, so a missing or broken file is tried once and not on each query.
// A missing file is no error and leaves the list empty. Entries that are not strings are dropped
// and later ones move up: ["A", 5, "B"] puts B at index 1.
void SceneManager::LoadBuildSettings() {
    if (buildSettingsLoaded_) return;
    buildSettingsLoaded_ = true;
    std::string error;
    if (!Content::Resolve("Scenes/BuildSettings.json")) return;
    std::optional<Json> j = SceneLoader::ParseFile("Scenes/BuildSettings.json", error);
    if (!j) {
        Log::Error("[Scene] " + error);
        return;
    }
    if (auto it = j->find("scenes"); it != j->end() && it->is_array()) {
        for (const Json& s : *it) {
            if (s.is_string()) buildScenes_.push_back(s.get<std::string>());
        }
    }
}

Scene& SceneManager::GetActiveScene() {
    return World::Current()->activeScene();
}

// Takes effect in ProcessFrameEnd. A second call before then replaces the first, so only the last
// name is loaded.
void SceneManager::LoadScene(std::string_view name) {
    if (SceneManager* sm = Instance()) sm->requested_ = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    const std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("[Scene] no scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->name = std::string(name);
    op->path = ScenePath(name);
    if (SceneManager* sm = Instance()) {
        sm->async_.push_back(op);
    } else {
        // Without an engine nothing would ever step the operation, so it is marked done at once
        // and a caller waiting on it does not wait forever.
        op->done_ = true;
    }
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return LoadSceneAsync(GetSceneNameByBuildIndex(buildIndex));
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    SceneManager* sm = Instance();
    return sm && sm->SwitchTo(std::string(name), std::nullopt, true);
}

bool SceneManager::LoadSceneFromJson(const Json& sceneJson, std::string_view name) {
    SceneManager* sm = Instance();
    return sm && sm->Activate(sceneJson, std::string(name), "");
}

int SceneManager::sceneCountInBuildSettings() {
    SceneManager* sm = Instance();
    if (!sm) return 0;
    sm->LoadBuildSettings();
    return static_cast<int>(sm->buildScenes_.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    SceneManager* sm = Instance();
    if (!sm) return {};
    sm->LoadBuildSettings();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sm->buildScenes_.size())) return {};
    return sm->buildScenes_[static_cast<size_t>(buildIndex)];
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    SceneManager* sm = Instance();
    if (!sm) return -1;
    sm->LoadBuildSettings();
    for (size_t i = 0; i < sm->buildScenes_.size(); ++i) {
        if (sm->buildScenes_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::SetFallbackScene(std::string name) {
    if (SceneManager* sm = Instance()) sm->fallback_ = std::move(name);
}

// The result says whether the named scene was loaded: it is false even if a fallback took its
// place. FallBackFrom calls back with allowFallback false, so a fallback that fails as well ends
// the attempt instead of starting another round.
bool SceneManager::SwitchTo(const std::string& name, std::optional<Json> preparsed, bool allowFallback) {
    std::optional<Json> json = std::move(preparsed);  // the document is moved, never copied
    const std::string path = ScenePath(name);
    if (!json) {
        std::string error;
        if (!Content::IsSafeRelativePath(path)) {
            error = "'" + name + "' is not a valid scene name";
        } else {
            json = SceneLoader::ParseFile(path, error);
        }
        if (!json) {
            Log::Error("[Scene] " + error);
            if (allowFallback) FallBackFrom(name);
            return false;
        }
    }
    if (!Activate(*json, name, path)) {
        if (allowFallback) FallBackFrom(name);
        return false;
    }
    return true;
}

// Prefers the scene given to SetFallbackScene, then the build list in order. If B failed, no
// fallback is set and the list is B, A, the answer is A. Candidates only need a file that
// resolves; its contents are not checked here.
std::string SceneManager::FallbackFor(const std::string& failed) {
    auto usable = [&](const std::string& candidate) {
        return !candidate.empty() && candidate != failed &&
               Content::IsSafeRelativePath(ScenePath(candidate)) && Content::Resolve(ScenePath(candidate));
    };
    if (usable(fallback_)) return fallback_;
    LoadBuildSettings();
    for (const std::string& candidate : buildScenes_) {
        if (usable(candidate)) return candidate;
    }
    return {};
}

void SceneManager::FallBackFrom(const std::string& failed) {
    const std::string fallback = FallbackFor(failed);
    if (fallback.empty()) {
        Log::Error("[Scene] no scene to fall back to; the current scene stays");
        return;
    }
    Log::Warning("[Scene] falling back to '" + fallback + "'");
    SwitchTo(fallback, std::nullopt, false);
}

// Checks the document before touching the world, so a refused one leaves the current scene in
// place.
bool SceneManager::Activate(const Json& sceneJson, const std::string& name, const std::string& path) {
    World* world = World::Current();
    const std::string where = path.empty() ? name : path;
    if (!sceneJson.is_object()) {
        Log::Error("[Scene] " + where + ": the file is not a JSON object");
        return false;
    }
    auto objects = sceneJson.find("objects");
    if (objects == sceneJson.end() || !objects->is_array()) {
        Log::Error("[Scene] " + where + ": the file has no 'objects' array");
        return false;
    }
    LoadBuildSettings();
    auto scene = std::make_unique<Scene>(name, GetBuildIndexByName(name));
    scene->path_ = path;
    if (auto it = sceneJson.find("settings"); it != sceneJson.end() && it->is_object())
        scene->settings_ = *it;
    Scene* next = scene.get();
    // The new scene becomes active before its objects are built. The old one stays in this local
    // until the function returns, because the handlers of sceneUnloaded and activeSceneChanged are
    // given a reference to it.
    std::unique_ptr<Scene> previous = world->SwapActiveScene(std::move(scene));
    sceneUnloaded.Raise(*previous);
    SceneLoader::Build(*objects, *next, nullptr, where, true);
    activeSceneChanged.Raise(*previous, *next);
    sceneLoaded.Raise(*next, LoadSceneMode::Single);
    return true;
}

// Does one stage per call. A load that goes well takes three: Read ends at 0.45, Parse at 0.9, and
// Waiting at 1.0 once activation is allowed.
void SceneManager::StepAsync(AsyncOperation& op) {
    switch (op.stage) {
        case AsyncOperation::Stage::Read: {
            std::optional<std::string> text;
            if (Content::IsSafeRelativePath(op.path)) text = Content::ReadText(op.path);
            if (!text) {
                Log::Error("[Scene] " + op.path + ": file not found");
                // A failed read skips Parse but still goes through Waiting, so the fallback scene
                // also holds back until activation is allowed.
                op.stage = AsyncOperation::Stage::Waiting;
                op.json.reset();
            } else {
                op.text = std::move(*text);
                op.stage = AsyncOperation::Stage::Parse;
            }
            op.progress_ = 0.45f;
            break;
        }
        case AsyncOperation::Stage::Parse: {
            std::string error;
            op.json = SceneLoader::ParseText(op.text, op.path, error);
            op.text.clear();
            if (!op.json) Log::Error("[Scene] " + error);
            op.stage = AsyncOperation::Stage::Waiting;
            op.progress_ = 0.9f;
            break;
        }
        case AsyncOperation::Stage::Waiting: {
            op.progress_ = 0.9f;
            // The operation stays at 0.9 and keeps its place at the front of the queue, so later
            // loads are held up too.
            if (!op.allowActivation_) break;
            if (op.json) {
                op.succeeded_ = SwitchTo(op.name, std::move(op.json), true);
            } else {
                FallBackFrom(op.name);
            }
            op.json.reset();
            // The final state is set before completed is raised, so handlers see a finished
            // operation.
            op.stage = AsyncOperation::Stage::Done;
            op.progress_ = 1.0f;
            op.done_ = true;
            op.completed.Raise();
            break;
        }
        case AsyncOperation::Stage::Done:
            break;
    }
}

void SceneManager::ProcessFrameEnd() {
    if (requested_) {
        // The request is taken out and cleared before the switch. If a handler or a waking object
        // calls LoadScene during it, that new request survives until the next frame end.
        const std::string name = std::move(*requested_);
        requested_.reset();
        SwitchTo(name, std::nullopt, true);
    }
    if (async_.empty()) return;
    // Only the oldest load moves; later ones wait their turn.
    std::shared_ptr<AsyncOperation> op = async_.front();
    // Code run in this step may queue further loads. They go to the back, so this operation is
    // still the front entry when it is erased.
    StepAsync(*op);
    if (op->done_) async_.erase(async_.begin());
}

}  // namespace engine
