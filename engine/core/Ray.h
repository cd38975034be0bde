// Ray: a half-line in world space, for camera picking and physics queries. `direction` is unit
// length when made by the engine; distances along it are in metres.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
