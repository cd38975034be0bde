// EmissivePulse: makes an object glow and fade in a steady rhythm (on game time) to draw the eye;
// other components switch it on and off. Switched off it freezes at the last colour it applied.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
}

class EmissivePulse : public engine::Behaviour {
public:
    // Empty: every renderer under this object, inactive ones included, gathered at creation.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    engine::Color emissionColor{0.8f, 0.9f, 1.0f, 1.0f};
    float minIntensity = 0.0f;  // linear intensity at the bottom of the pulse
    float maxIntensity = 2.75f;
    float speed = 2.2f;  // pulses per second of game time

    void Awake() override;
    void Update() override;

    // The colour at `gameTime` seconds: emissionColor times the gamma-encoded intensity.
    static engine::Color ColorAt(const engine::Color& base, float minIntensity, float maxIntensity,
                                 float speed, double gameTime);
};
