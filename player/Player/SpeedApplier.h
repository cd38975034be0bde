// SpeedApplier: owns the walking speed when a scene has one. Writes base speed x speed upgrade x
// sprint boost into a named float field of the movement component (by reflection), at scene
// start, whenever the upgrades change (also when the upgrades service turns up after scene start)
// and whenever the sprint changes its boost. The sprint talks to the last applier created
// (`Instance`). Speeds are metres per second.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class PlayerUpgrades;

class SpeedApplier : public engine::Behaviour {
public:
    static engine::Ref<SpeedApplier> Instance;

    // The component whose speed is written. A scene file names an object; the applier then writes
    // the first component on it that has a float field `speedFieldName`.
    engine::Ref<engine::Component> movementController;
    std::string speedFieldName = "moveSpeed";
    float baseSpeed = 4.5f;
    float sprintBoost = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Apply();
    // Boosts below 0.01 count as 0.01.
    void SetSprintBoost(float boost);
    // The component the speed is written to; null before scene start or when nothing has the field.
    engine::Component* speedField() const { return speedTarget_.Get(); }

private:
    void FollowUpgrades();

    engine::Ref<engine::Component> speedTarget_;
    engine::Ref<PlayerUpgrades> followed_;  // the upgrades service whose changes are applied
    engine::Subscription upgradesChanged_;
};
