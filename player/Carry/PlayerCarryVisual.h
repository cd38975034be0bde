// PlayerCarryVisual: the hand models of the car parts, one per part type, under the player's camera.
// At most one shows: the model of the part in hand.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "world/CarParts/CarPartType.h"

namespace engine {
template <class T>
class StructBuilder;
}

class PlayerCarryVisual : public engine::Behaviour {
public:
    struct HandModelMap {
        CarPartType type = CarPartType::Tire;
        engine::Ref<engine::GameObject> model;
        static void Reflect(engine::StructBuilder<HandModelMap>& s);
    };

    std::vector<HandModelMap> models;

    void Awake() override;
    // Hides every model, then shows the one of `type` (none for an empty type or one without a model).
    void Show(std::optional<CarPartType> type);
    void HideAll() { Show(std::nullopt); }
    // The model shown now, or null.
    engine::GameObject* Shown() const;

private:
    std::map<CarPartType, engine::Ref<engine::GameObject>> dict_;
};
