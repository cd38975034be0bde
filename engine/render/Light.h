// Light: a directional, point or spot light that lights Lit materials. Point and spot lights fade
// smoothly to nothing at `range`; a spot light shines along its object's forward (+Z) in a cone
// `spotAngle` degrees wide. Enabling or disabling one (or its object) shows from the next frame.
// Each object takes the 8 lights that reach it, nearest first (directional lights first of all).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Values as common editors store them, so numeric scene data reads the same.
enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };

class Light final : public Behaviour {
public:
    LightType lightType = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // metres, point and spot lights
    float spotAngle = 30.0f;  // full cone angle in degrees, spot lights

    ~Light() override;

    // Enabled lights on active objects.
    static const std::vector<Light*>& allLights();

    void OnEnable() override;
    void OnDisable() override;

private:
    size_t slot_ = SIZE_MAX;  // index in the enabled list
};

}  // namespace engine
