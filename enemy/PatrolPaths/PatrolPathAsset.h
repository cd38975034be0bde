// PatrolPathAsset: a patrol route kept as content (a list of points, metres, world space).
// A PatrolPathSpawner turns it into waypoint objects for an enemy.
#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

class PatrolPathAsset final : public engine::DataAsset {
public:
    std::vector<engine::Vec3> points;
    bool closeLoop = true;  // kept with the route; the enemy always goes round
};
