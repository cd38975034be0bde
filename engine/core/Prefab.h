// Prefab: an object tree kept as content (Prefabs/*.json) to be instantiated any number of times.
// The file holds one object in the scene-file form: {"name": ..., "components": [...], "children": [...]}.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"

namespace engine {

class Prefab final : public Asset {
public:
    Prefab() = default;
    explicit Prefab(nlohmann::json root) : root_(std::move(root)) {}
    const nlohmann::json& Root() const { return root_; }

private:
    nlohmann::json root_;
};

}  // namespace engine
