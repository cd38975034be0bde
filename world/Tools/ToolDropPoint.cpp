/*
 * Picks position and direction separately, each with its own fallbacks: a player at (1, 0, 2),
 * camera forward (0, 0, 1) and 0.8 metres give (1, 0, 2.8).
 */
#include "world/Tools/ToolDropPoint.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

Vec3 ToolDropPoint(const Transform* player, const Camera* cam, const Transform& fallback, float forward) {
    const Vec3 base = player ? player->position() : cam ? cam->transform().position() : fallback.position();
    // The camera's tilt is kept, so looking down also lowers the point.
    const Vec3 dir = cam ? cam->transform().forward() : player ? player->forward() : math::Forward();
    return base + dir * forward;
}
