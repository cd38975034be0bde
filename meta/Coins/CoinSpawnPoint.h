// CoinSpawnPoint: a designer-placed spot where the scene's coin spawner may put a coin, and how
// long after its coin is taken a new one appears there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CoinSpawnPoint : public engine::Behaviour {
public:
    bool enabledPoint = true;
    // (min, max) seconds of game time before a taken coin comes back; (0, 0) means never. The two
    // values may be given in either order.
    engine::Vec2 respawnDelayRange{0.0f, 0.0f};
    // Editor drawing only.
    engine::Color gizmoColor{1.0f, 0.84f, 0.0f, 0.6f};
    float gizmoRadius = 0.2f;  // metres

    // The component is enabled and the point takes part in the initial placement.
    bool IsUsable() const { return enabled() && enabledPoint; }
};
