/*
 * Indexes the listed models by part type in Awake, then serves Show from that index. Entries added
 * to the list afterwards are hidden by Show but not found for showing.
 */
#include "player/Carry/PlayerCarryVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

void PlayerCarryVisual::HandModelMap::Reflect(StructBuilder<HandModelMap>& s) {
    s.Field("type", &HandModelMap::type);
    s.Field("model", &HandModelMap::model);
}

ENGINE_COMPONENT(PlayerCarryVisual) {
    type.Field("models", &PlayerCarryVisual::models);
}

void PlayerCarryVisual::Awake() {
    dict_.clear();
    for (const HandModelMap& entry : models) {
        if (!entry.model) continue;
        // When two entries share a type, the later model replaces the earlier one.
        dict_[entry.type] = entry.model;
    }
    for (const HandModelMap& entry : models)
        if (GameObject* go = entry.model.Get()) go->SetActive(false);
}

void PlayerCarryVisual::Show(std::optional<CarPartType> type) {
    // Walks the list and not the index, so a model displaced by a duplicate type is hidden too.
    for (const HandModelMap& entry : models)
        if (GameObject* go = entry.model.Get()) go->SetActive(false);
    if (!type) return;
    auto it = dict_.find(*type);
    if (it == dict_.end()) return;
    if (GameObject* go = it->second.Get()) go->SetActive(true);
}

GameObject* PlayerCarryVisual::Shown() const {
    for (const auto& [type, model] : dict_)
        if (GameObject* go = model.Get(); go && go->activeSelf()) return go;
    return nullptr;
}
