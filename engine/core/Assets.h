// Assets: content loaded once by path and shared (data assets, prefabs, and whatever the engine's
// services register loaders for: sounds, sprites, materials, animator controllers).
//
//   AssetRef<DifficultyProfile> profile = AssetRef<DifficultyProfile>::Load("Data/Difficulty/Normal");
//   if (profile) speed = profile->chaseSpeed;
//
// Paths are relative to the content roots (engine/core/Content.h); ".json" is added to a path
// without extension for JSON assets. A missing or broken asset is logged once and reads as null.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return path_; }

private:
    friend class Assets;
    std::string path_;
};

// A designer-made record of values, read from a JSON file {"type": "TypeName", ...fields}.
class DataAsset : public Asset {};

class Assets {
public:
    using Loader = std::function<std::shared_ptr<Asset>(std::string_view path)>;

    // The cached asset for `path`, loading it on first use; null when it cannot be loaded.
    static std::shared_ptr<Asset> Load(std::type_index type, std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
    }
    // Engine services register how their asset types load (for example sounds from recipes).
    static void RegisterLoader(std::type_index type, Loader loader);
    // Puts an asset made in code into the cache under `path` (tests, generated content).
    static void Put(std::string_view path, std::shared_ptr<Asset> asset);
    static void ClearCache();

    // Reads a data asset from JSON text; null (with a log line naming `where`) when it is not valid.
    static std::shared_ptr<DataAsset> ReadDataAsset(const nlohmann::json& json, std::string_view where,
                                                    std::type_index expected);
};

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}
    static AssetRef Load(std::string path) {
        AssetRef ref(Assets::Load<T>(path));
        ref.path_ = std::move(path);
        return ref;
    }

    T* Get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& Shared() const { return asset_; }
    const std::string& Path() const { return asset_ && path_.empty() ? asset_->Path() : path_; }

private:
    std::shared_ptr<T> asset_;
    std::string path_;
};

}  // namespace engine
