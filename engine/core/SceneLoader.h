// SceneLoader: reads scene and prefab JSON into live objects, and writes objects back out.
//
// An object: {"id": 7, "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//             "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [1, 1, 1],
//             "components": [{"type": "Door", "enabled": true, "openAngle": 90, "frame": 3}],
//             "children": [...]}
// or a prefab instance: {"id": 8, "prefab": "Prefabs/Door", "name": ..., "position": ...,
//             "overrides": {"Door": {"openAngle": 45}}}.
// Positions, rotations and scales are local to the parent. Ids are unique within one file and
// references between objects use them; every object exists before any reference is resolved.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

class SceneLoader {
public:
    // Objects one Build may create, prefab instances included; the rest is skipped with a warning.
    static constexpr size_t kMaxObjectsPerLoad = 50000;

    // Parses a content file (comments allowed, nesting capped as for every JSON the game reads).
    // On failure `error` names the path and the line and column.
    static std::optional<nlohmann::json> ParseFile(std::string_view contentPath, std::string& error);
    static std::optional<nlohmann::json> ParseText(std::string_view text, std::string_view where,
                                                   std::string& error);

    // Builds the objects of `objects` (a JSON array) into `scene`, under `parent` when given, and
    // wakes them when `activate`. Returns the created root objects. Broken entries are skipped with
    // a warning naming `where`.
    static std::vector<GameObject*> Build(const nlohmann::json& objects, Scene& scene, Transform* parent,
                                          std::string_view where, bool activate = true);
    // Builds one object tree (a prefab's root); null when `root` is not an object.
    static GameObject* BuildOne(const nlohmann::json& root, Scene& scene, Transform* parent,
                                std::string_view where, bool activate = true);

    // Writes an object tree in the same form, with ids for every object in it.
    static nlohmann::json Write(const GameObject& root);
};

}  // namespace engine
