/*
 * Sets the anchor's world pose from the camera's axes, whatever the anchor's parent does; without
 * an anchor or a camera the pose is left alone.
 */
#include "player/Carry/HandCarryAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"

using namespace engine;

ENGINE_COMPONENT(HandCarryAnchor) {
    type.Field("handAnchor", &HandCarryAnchor::handAnchor);
    type.Field("cam", &HandCarryAnchor::cam);
    type.Field("distance", &HandCarryAnchor::distance);
}

void HandCarryAnchor::LateUpdate() {
    Transform* anchor = handAnchor.Get();
    const Camera* camera = cam ? cam.Get() : Camera::main();
    if (!anchor || !camera) return;
    const Transform& c = camera->transform();
    // A camera at (0, 1.6, 0) facing +z with distance 0.5 gives (0, 1.6, 0.5).
    anchor->SetPosition(c.position() + c.forward() * distance);
    anchor->SetRotation(math::LookRotation(c.forward(), c.up()));
}
