// RaycastInteractAudio: a keyboard test of interactable objects. Pressing E casts a ray from the
// camera; an object with an IInteractable under it is tried and the result is heard at the hit point.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/Audio/IInteractable.h"

namespace engine {
class Camera;
}

class RaycastInteractAudio : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    float distance = 3;  // metres

    void Update() override;
    // The sound key of each result.
    static std::string_view KeyFor(InteractResult result);
};
