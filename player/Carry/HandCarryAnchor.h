// HandCarryAnchor: keeps a carry anchor a fixed distance in front of the camera, looking along it,
// after each frame's updates. Scene content may use it to drive the carrier's anchor.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
}

class HandCarryAnchor : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> handAnchor;
    engine::Ref<engine::Camera> cam;  // the main camera when unset
    float distance = 0.5f;            // metres

    void LateUpdate() override;
};
