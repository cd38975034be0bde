/*
 * Loads assets by path and shares them through one process-wide cache. A request is answered from
 * the cache or the set of known failures first; otherwise the path is checked and goes to the
 * loader registered for its type, or to the JSON reader when there is none. The JSON reader wraps
 * prefabs whole and fills data assets field by field through the type registry. Loaders must be
 * registered before the first request for their type, because a result or failure is remembered.
 */
#include "engine/core/Assets.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// Assets and failures are keyed by path alone, as the caller wrote it, without the type.
// "Data/Normal" and "Data/Normal.json" are therefore two entries, even when they come from the
// same file.
struct AssetCache {
    std::unordered_map<std::string, std::shared_ptr<Asset>> byPath;
    std::unordered_set<std::string> failed;  // logged once
    std::unordered_map<std::type_index, Assets::Loader> loaders;
};

AssetCache& Cache() {
    static AssetCache cache;
    return cache;
}

// Only a dot after the last slash counts as an extension: "Data/v1.2/Normal" becomes
// "Data/v1.2/Normal.json", while "Data/Normal.json" is left alone.
std::string WithJsonExtension(std::string_view path) {
    std::string p(path);
    const size_t slash = p.find_last_of('/');
    const size_t dot = p.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) p += ".json";
    return p;
}

// The context for fields read outside a scene: there are no objects to refer to, so each object id
// resolves to null.
class NoObjects final : public LoadContext {
public:
    explicit NoObjects(std::string where) : where_(std::move(where)) {}
    GameObject* FindObject(int64_t) const override { return nullptr; }
    std::string Where() const override { return where_; }

private:
    std::string where_;
};

std::shared_ptr<Asset> LoadJsonAsset(std::type_index type, std::string_view path) {
    const std::string file = WithJsonExtension(path);
    std::string error;
    std::optional<nlohmann::json> json = SceneLoader::ParseFile(file, error);
    if (!json) {
        Log::Error("[Assets] " + error);
        return nullptr;
    }
    // Prefabs keep their JSON unread, so they branch off before the data asset reader, which would
    // look for a registered asset type.
    if (type == std::type_index(typeid(Prefab))) {
        if (!json->is_object()) {
            Log::Error("[Assets] " + file + ": a prefab must be one JSON object");
            return nullptr;
        }
        return std::make_shared<Prefab>(std::move(*json));
    }
    return Assets::ReadDataAsset(*json, file, type);
}

}  // namespace

// Starts from the expected type and lets a "type" string in the file pick a more derived one. If
// the expected type is not registered, the file's own type decides. Field problems only log a
// warning and leave the asset usable; a wrong shape or type gives null.
std::shared_ptr<DataAsset> Assets::ReadDataAsset(const nlohmann::json& json, std::string_view where,
                                                 std::type_index expected) {
    const std::string whereText(where);
    if (!json.is_object()) {
        Log::Error("[Assets] " + whereText + ": a data asset must be one JSON object");
        return nullptr;
    }
    const TypeInfo* expectedType = TypeRegistry::Find(expected);
    const TypeInfo* type = expectedType;
    if (auto it = json.find("type"); it != json.end() && it->is_string()) {
        type = TypeRegistry::Find(it->get<std::string>());
        if (!type || !type->isDataAsset || (expectedType && !type->IsA(*expectedType))) {
            Log::Error("[Assets] " + whereText + ": type '" + it->get<std::string>() +
                       "' is not the expected asset type");
            return nullptr;
        }
    }
    if (!type || !type->createAsset) {
        Log::Error("[Assets] " + whereText + ": no data asset type to read it as");
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = type->createAsset();
    NoObjects ctx(whereText);
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        bool done = false;
        // Walks from the concrete type up to its bases, so a derived field hides a base field of
        // the same name. The asset is cast to the level that declares the field, as that level's
        // reader expects.
        for (const TypeInfo* t = type; t && !done; t = t->base) {
            if (const FieldInfo* f = t->members.FindField(key)) {
                done = true;
                try {
                    if (!f->read(t->castAsset(asset.get()), value, ctx))
                        Log::Warning("[Assets] " + whereText + ": bad value for '" + key +
                                     "'; kept its default");
                } catch (const std::exception& e) {
                    Log::Warning("[Assets] " + whereText + ": field '" + key + "': " + e.what());
                }
            }
        }
        if (!done) Log::Warning("[Assets] " + whereText + ": unknown field '" + key + "'");
    }
    return asset;
}

std::shared_ptr<Asset> Assets::Load(std::type_index type, std::string_view path) {
    AssetCache& cache = Cache();
    const std::string key(path);
    if (auto it = cache.byPath.find(key); it != cache.byPath.end()) return it->second;
    // A failure sticks until Put supplies the path or ClearCache runs, so a missing file is
    // neither searched for nor logged on every request.
    if (cache.failed.count(key)) return nullptr;
    std::shared_ptr<Asset> asset;
    if (!Content::IsSafeRelativePath(key)) {
        Log::Error("[Assets] refused asset path '" + key + "'");
    } else if (auto loader = cache.loaders.find(type); loader != cache.loaders.end()) {
        asset = loader->second(key);
    } else {
        asset = LoadJsonAsset(type, key);
    }
    if (!asset) {
        cache.failed.insert(key);
        return nullptr;
    }
    // Set here, so loaders need not fill in the path themselves.
    asset->path_ = key;
    cache.byPath[key] = asset;
    return asset;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) {
    Cache().loaders[type] = std::move(loader);
}

// Replaces an entry already under this path; holders of the earlier asset keep it. Clearing the
// failure mark keeps the two records from disagreeing.
void Assets::Put(std::string_view path, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    asset->path_ = std::string(path);
    Cache().byPath[std::string(path)] = std::move(asset);
    Cache().failed.erase(std::string(path));
}

// Registered loaders stay. Assets still held elsewhere live on, but the next Load of their path
// makes a new instance.
void Assets::ClearCache() {
    Cache().byPath.clear();
    Cache().failed.clear();
}

}  // namespace engine
