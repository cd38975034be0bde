// SceneComposer: makes a scene from another scene plus more objects, so a level built by the level
// builder can be played with the player, its HUD and the services in it without copying the level.
//
// A composition (content/Compositions/<Name>.json):
//   {"base": "TestLevel",                  // the scene Scenes/<base>.json
//    "remove": ["Main Camera"],            // root objects of the base left out, by name
//    "settings": {"fog": {...}},           // optional: replaces these keys of the base's settings
//    "objects": [{"id": 1000, "prefab": "Prefabs/Player", "at": "Markers/PlayerSpawn"}, ...]}
// Objects are in the scene-file form. "at" names an object of the base by its path of names; the
// new object takes that object's world position and yaw unless it gives its own. Ids of the new
// objects must not be used by the base.
//
// A composition may be split into parts: every file content/Compositions/<Name>/*.json (in name
// order) is {"objects": [...]} and its objects are added after the composition's own, so each
// feature of a scene keeps its objects in a file of its own. Ids must be unique across all parts.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace scenecompose {

class SceneComposer {
public:
    // The composed scene, or nullopt with `error` saying what is wrong (a missing "at" object, an
    // id used twice, a field of the wrong kind).
    static std::optional<nlohmann::ordered_json> Compose(const nlohmann::ordered_json& composition,
                                                         const nlohmann::ordered_json& base,
                                                         std::string& error);

    // Appends the objects of `part` ({"objects": [...]}) to those of `composition`; false with
    // `error` when the part is not of that form.
    static bool AddPart(nlohmann::ordered_json& composition, const nlohmann::ordered_json& part,
                        std::string& error);
};

}  // namespace scenecompose
