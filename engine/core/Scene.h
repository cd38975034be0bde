// Scene: a set of root objects loaded together ("MainMenu", "GameScene"). The scene manager keeps
// the active scene and the persistent scene that DontDestroyOnLoad objects move into.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // The content path the scene was read from; empty for scenes made in code.
    const std::string& path() const { return path_; }
    bool isLoaded() const { return isLoaded_; }
    size_t objectCount() const { return objects_.size(); }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    // Scene-wide settings of the file (fog, ambient light, ...), for the services that read them.
    const nlohmann::json& settings() const { return settings_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class SceneLoader;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);

    std::string name_;
    int buildIndex_ = -1;
    std::string path_;
    bool isLoaded_ = true;
    nlohmann::json settings_ = nlohmann::json::object();
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, in no particular order
    std::vector<GameObject*> roots_;                    // root objects in sibling order
};

}  // namespace engine
