/*
 * Builds one scene object from a base scene and a composition, checking the input as it goes and
 * stopping at the first problem with a message in `error`. The result takes its settings from both
 * sides, then lists the surviving base objects followed by the added ones. The helpers walk the
 * object tree: one turns a path of names into a world matrix for "at", another gathers ids for the
 * duplicate check. Parts have to be merged into the composition before it is composed, since
 * composing reads only a single 'objects' array.
 */
#include "tools/scenecompose/SceneComposer.h"

#include <set>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace scenecompose {
namespace {

using Json = nlohmann::ordered_json;
using engine::Mat4;
using engine::Vec3;

// Falls back as a whole: a missing key, a wrong length or one non-number discards all three
// values, so [1, "a", 3] gives `fallback` and raises no error.
Vec3 Read3(const Json& o, const char* key, Vec3 fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const Json& v : *it) {
        if (!v.is_number()) return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

Mat4 LocalMatrix(const Json& o) {
    const Vec3 p = Read3(o, "position", Vec3(0.0f));
    const Vec3 r = Read3(o, "rotation", Vec3(0.0f));
    const Vec3 s = Read3(o, "scale", Vec3(1.0f));
    // Applied right to left: scale, then rotation, then translation. Another order would scale or
    // turn the offset itself.
    return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(engine::math::Euler(r)) * glm::scale(Mat4(1.0f), s);
}

// The world matrix of the object at `path` ("Markers/PlayerSpawn") among `objects`.
std::optional<Mat4> FindWorld(const Json& objects, std::string_view path, const Mat4& parent) {
    const size_t slash = path.find('/');
    // Without a slash, substr with npos takes the whole path, so the last name needs no special
    // case.
    const std::string_view head = path.substr(0, slash);
    for (const Json& o : objects) {
        if (!o.is_object() || o.value("name", "") != head) continue;
        const Mat4 world = parent * LocalMatrix(o);
        if (slash == std::string_view::npos) return world;
        auto children = o.find("children");
        // Siblings may share a name. A match that cannot lead further is skipped, so a later
        // "Markers" that does hold "PlayerSpawn" is still found.
        if (children == o.end() || !children->is_array()) continue;
        if (auto found = FindWorld(*children, path.substr(slash + 1), world)) return found;
    }
    return std::nullopt;
}

void CollectIds(const Json& objects, std::vector<int64_t>& ids) {
    for (const Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto it = o.find("id"); it != o.end() && it->is_number_integer())
            ids.push_back(it->get<int64_t>());
        if (auto it = o.find("children"); it != o.end() && it->is_array()) CollectIds(*it, ids);
    }
}

Json Round(float v) {
    // Keeps four decimals: 1.23456 scales to 12345.6, rounds to 12346 and gives 1.2346. Adding
    // 0.0f turns a negative zero into plain zero.
    return std::round(v * 10000.0f) / 10000.0f + 0.0f;
}

}  // namespace

std::optional<Json> SceneComposer::Compose(const Json& composition, const Json& base, std::string& error) {
    if (!composition.is_object() || !base.is_object()) {
        error = "the composition and its base must be JSON objects";
        return std::nullopt;
    }
    auto baseObjects = base.find("objects");
    if (baseObjects == base.end() || !baseObjects->is_array()) {
        error = "the base scene has no 'objects' array";
        return std::nullopt;
    }
    std::set<std::string> removed;
    if (auto it = composition.find("remove"); it != composition.end()) {
        if (!it->is_array()) {
            error = "'remove' must be an array of names";
            return std::nullopt;
        }
        for (const Json& name : *it) {
            if (!name.is_string()) {
                error = "'remove' must be an array of names";
                return std::nullopt;
            }
            removed.insert(name.get<std::string>());
        }
    }

    // Starts from an empty object, so only settings and objects reach the result; other top-level
    // keys of the base are dropped.
    Json scene = Json::object();
    scene["settings"] =
        base.contains("settings") && base["settings"].is_object() ? base["settings"] : Json::object();
    if (auto it = composition.find("settings"); it != composition.end()) {
        if (!it->is_object()) {
            error = "'settings' must be an object";
            return std::nullopt;
        }
        // Replaces each key whole. A "fog" given here discards every field of the base's fog, with
        // no merging inside it.
        for (const auto& [key, value] : it->items())
            scene["settings"][key] = value;
    }

    Json objects = Json::array();
    for (const Json& o : *baseObjects) {
        // Only root objects are compared, and all roots with a listed name go, along with their
        // children. A name that matches nothing is not an error.
        if (o.is_object() && removed.count(o.value("name", ""))) continue;
        objects.push_back(o);
    }

    auto added = composition.find("objects");
    if (added != composition.end() && !added->is_array()) {
        error = "'objects' must be an array";
        return std::nullopt;
    }
    std::vector<int64_t> baseIds;
    // Collected after the removal, so ids of removed objects are free for new ones.
    CollectIds(objects, baseIds);
    const std::set<int64_t> used(baseIds.begin(), baseIds.end());
    if (added != composition.end()) {
        std::vector<int64_t> newIds;
        CollectIds(*added, newIds);
        std::set<int64_t> seen;
        for (int64_t id : newIds) {
            // insert reports false when the id was already seen, which catches repeats among the
            // new objects, children included.
            if (used.count(id) || !seen.insert(id).second) {
                error = "object id " + std::to_string(id) + " is used twice";
                return std::nullopt;
            }
        }
        // Iterates over copies, because "at" is erased below and the composition is const.
        for (Json o : *added) {
            if (!o.is_object()) {
                error = "an entry of 'objects' is not an object";
                return std::nullopt;
            }
            if (auto at = o.find("at"); at != o.end()) {
                if (!at->is_string()) {
                    error = "'at' must be a path of names";
                    return std::nullopt;
                }
                const std::string path = at->get<std::string>();
                // Searches the full base, not the filtered list, so "at" may name an object that
                // 'remove' leaves out.
                const std::optional<Mat4> world = FindWorld(*baseObjects, path, Mat4(1.0f));
                if (!world) {
                    error = "'at' names no object of the base: " + path;
                    return std::nullopt;
                }
                const Vec3 position(*world * glm::vec4(0, 0, 0, 1));
                // A w of 0 drops the translation and leaves the direction of the local z axis. If
                // that points along world x, atan2(1, 0) gives a yaw of 90 degrees; pitch and roll
                // are not carried over.
                const Vec3 forward(*world * glm::vec4(0, 0, 1, 0));
                const float yaw = std::atan2(forward.x, forward.z) * engine::math::kRad2Deg;
                // Position and rotation are filled in separately, so an object with its own
                // position still takes the yaw.
                if (!o.contains("position"))
                    o["position"] = Json::array({Round(position.x), Round(position.y), Round(position.z)});
                if (!o.contains("rotation")) o["rotation"] = Json::array({0, Round(yaw), 0});
                o.erase("at");
            }
            objects.push_back(std::move(o));
        }
    }
    scene["objects"] = std::move(objects);
    return scene;
}

bool SceneComposer::AddPart(Json& composition, const Json& part, std::string& error) {
    if (!part.is_object()) {
        error = "a part must be a JSON object";
        return false;
    }
    // Refusing other keys keeps a part from appearing to set 'base' or 'settings', which would
    // have no effect.
    for (const auto& [key, value] : part.items()) {
        if (key != "objects") {
            error = "a part may only hold 'objects', not '" + key + "'";
            return false;
        }
    }
    auto objects = part.find("objects");
    if (objects == part.end()) return true;
    if (!objects->is_array()) {
        error = "'objects' must be an array";
        return false;
    }
    // A composition may have no objects of its own and get them all from parts.
    if (!composition.contains("objects")) composition["objects"] = Json::array();
    if (!composition["objects"].is_array()) {
        error = "'objects' must be an array";
        return false;
    }
    for (const Json& o : *objects)
        composition["objects"].push_back(o);
    return true;
}

}  // namespace scenecompose
