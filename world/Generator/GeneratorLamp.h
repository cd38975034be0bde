// GeneratorLamp: lights that come on with the generator; scene content binds SwitchOn to the
// generator's powered event. Off until then.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

class GeneratorLamp : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Light>> lights;
    std::vector<engine::Ref<engine::MeshRenderer>> bulbs;  // glow while on
    engine::Color glow{2.2f, 1.8f, 1.1f, 1};
    bool isOn = false;

    void Start() override;
    void SwitchOn();
    void Apply();
};
