// The view turns of the hide controllers: how far to turn (the shorter way round) and where a
// point's facing puts the body's yaw and the camera's pitch. Angles in degrees.
#pragma once

namespace engine {
class Transform;
}

namespace hidelook {

// (to - from) wrapped into [0, 360), then reduced by 360 when above 180.
float ShortestTurn(float from, float to);

// The reference point's world yaw (about the vertical axis) and world x angle, each in [0, 360).
float WorldYaw(const engine::Transform& ref);
float WorldPitch(const engine::Transform& ref);

// The body turned about the vertical axis only; the camera turned about its local x axis only.
void SetBodyYaw(engine::Transform& body, float yaw);
void SetCameraPitch(engine::Transform& camera, float pitch);

}  // namespace hidelook
