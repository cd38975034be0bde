// HoldAwareButton: shows (or only enables) a HUD control while a car part is in hand, following
// the hand's change events. HoldAwareButtonSimple does the same by polling.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
}
class PlayerCarParts;

class HoldAwareButton : public engine::Behaviour {
public:
    engine::Ref<PlayerCarParts> player;  // found from the object tagged "Player" when unset
    engine::Ref<engine::GameObject> targetToToggle;
    bool hideTarget = true;  // false: only the target's button is enabled and disabled

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Apply(bool held);

protected:
    engine::Ref<engine::Button> btn_;

private:
    engine::Subscription hold_;
};

class HoldAwareButtonSimple : public HoldAwareButton {
public:
    float checkInterval = 0.1f;  // seconds of game time between looks at the hand

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task CoPoll();
    engine::TaskHandle co_;
    bool running_ = false;
    bool hasLast_ = false;
    bool last_ = false;
};

// The PlayerCarParts in the children of the object tagged "Player", else on it, else null.
PlayerCarParts* FindPlayerCarParts();
