// SceneManager: loads scenes by name or build index, synchronously (at the end of the frame) or
// asynchronously with a progress value.
//
//   SceneManager::LoadScene("GameScene");                  // switches at the end of this frame
//   auto op = SceneManager::LoadSceneAsync("GameScene");
//   op->SetAllowSceneActivation(false);                    // progress stops at 0.9 and waits
//   ... op->progress() ...; op->SetAllowSceneActivation(true);
//
// Scene files are Scenes/<Name>.json under the content roots; Scenes/BuildSettings.json lists the
// scenes in build order. A new scene's objects are created and enabled, then "active scene changed"
// and "scene loaded" are raised, and their Start runs in the next frame. A scene that cannot be read
// is logged with its path and position, and the fallback scene is loaded instead: "MainMenu" (or the
// one SetFallbackScene names) when its file exists, else the first scene of the build list that does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace engine {

class Scene;

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

class AsyncOperation {
public:
    // 0 to 0.9 while reading; stays at 0.9 until activation is allowed; 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // True when the scene was loaded as asked (false after a fallback or a failure).
    bool succeeded() const { return succeeded_; }
    Event<> completed;

private:
    friend class SceneManager;
    enum class Stage { Read, Parse, Waiting, Done };
    std::string name;
    std::string path;
    std::string text;
    std::optional<nlohmann::json> json;
    Stage stage = Stage::Read;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    bool succeeded_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    static Scene& GetActiveScene();
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once (start-up, tools, tests). False when the scene could not be read; then the
    // fallback scene is tried, and when that fails too the current scene stays.
    static bool LoadSceneNow(std::string_view name);
    // Replaces the active scene with one built from JSON (tests, tools).
    static bool LoadSceneFromJson(const nlohmann::json& sceneJson, std::string_view name);

    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    static int GetBuildIndexByName(std::string_view name);
    static void SetFallbackScene(std::string name);

    static Event<Scene&, LoadSceneMode> sceneLoaded;
    static Event<Scene&, Scene&> activeSceneChanged;  // (previous, next)
    static Event<Scene&> sceneUnloaded;

    // Frame step 11: performs a requested switch; steps asynchronous loads.
    void ProcessFrameEnd();

private:
    static SceneManager* Instance();
    void LoadBuildSettings();
    bool SwitchTo(const std::string& name, std::optional<nlohmann::json> preparsed, bool allowFallback);
    bool Activate(const nlohmann::json& sceneJson, const std::string& name, const std::string& path);
    void StepAsync(AsyncOperation& op);
    // The scene to load after `failed` could not be: the fallback scene when its file exists, else
    // the first existing scene of the build list; never `failed` itself; empty when there is none.
    std::string FallbackFor(const std::string& failed);
    void FallBackFrom(const std::string& failed);

    std::vector<std::string> buildScenes_;
    std::string fallback_ = "MainMenu";
    std::optional<std::string> requested_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    bool buildSettingsLoaded_ = false;
};

}  // namespace engine
