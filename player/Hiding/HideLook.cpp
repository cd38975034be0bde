/*
 * Reads world angles from a reference point and writes single-axis rotations; turns stay above
 * -180 and at most 180.
 */
#include "player/Hiding/HideLook.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace hidelook {

float ShortestTurn(float from, float to) {
    float d = math::Repeat(to - from, 360.0f);
    // From 10 to 350 the wrapped 340 becomes -20; from 350 to 10 it is 20 already.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float WorldYaw(const Transform& ref) {
    return ref.eulerAngles().y;
}

float WorldPitch(const Transform& ref) {
    return ref.eulerAngles().x;
}

void SetBodyYaw(Transform& body, float yaw) {
    body.SetRotation(math::AngleAxis(yaw, math::Up()));
}

void SetCameraPitch(Transform& camera, float pitch) {
    camera.SetLocalRotation(math::AngleAxis(pitch, math::Right()));
}

}  // namespace hidelook
