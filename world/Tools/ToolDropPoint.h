// Where the tool buttons lay the tool in hand: ahead of the player along the camera's forward.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// base = the player's position (else the camera's, else `fallback`); direction = the camera's
// forward (else the player's, else world forward); point = base + direction x `forward` metres.
engine::Vec3 ToolDropPoint(const engine::Transform* player, const engine::Camera* cam,
                           const engine::Transform& fallback, float forward);
