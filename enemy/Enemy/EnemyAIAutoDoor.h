// EnemyAIAutoDoor: lets the enemy through doors. Several times a second (game time) it looks for
// doors just ahead of where the enemy is walking; a closed door that a plain use would open (not
// locked, stuck or planked) is opened through the door's own use, and closed again once
// `autoCloseDelay` seconds have passed and the enemy has moved on, unless someone has closed it
// meanwhile. Doors it did not open are never touched, and locked doors stay closed and locked.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class Collider;
class NavMeshAgent;
}  // namespace engine

class EnemyAIAutoDoor : public engine::Behaviour {
public:
    float scanRadius = 1.5f;     // metres
    float forwardRay = 2.0f;     // metres
    float scanInterval = 0.15f;  // seconds of game time
    bool autoOpen = true;
    float autoCloseDelay = 2.0f;  // seconds of game time after the opening
    uint32_t doorMask = 0xffffffffu;

    // Doors with an open-and-close sequence under way.
    size_t BusyCount() const { return busy_.size(); }

    void Awake() override;
    void Update() override;

private:
    void Offer(engine::Collider& collider);
    engine::Task CoOpenAndClose(engine::Ref<engine::Behaviour> door);
    bool IsBusy(const engine::Behaviour* door) const;

    std::vector<engine::Ref<engine::Behaviour>> busy_;
    double nextScan_ = 0;
    engine::Ref<engine::NavMeshAgent> agent_;
};
