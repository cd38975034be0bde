// LookModeApplier: shows the swipe or the joystick look controls for the current look mode and
// switches the matching input components on. It wakes before ordinary components; every
// GameSettings::ApplyNow reaches ApplyNow here, also before the applier has ever woken.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "foundation/GameSettings/ControlMode.h"

namespace engine {
class GameObject;
}

class LookModeApplier : public engine::Behaviour {
public:
    static engine::Ref<LookModeApplier> _instance;

    engine::Ref<engine::GameObject> swipeRoot;
    engine::Ref<engine::GameObject> joystickRoot;
    // Switched on with their mode. A scene file lists objects; each entry is the first behaviour
    // on that object.
    std::vector<engine::Ref<engine::Behaviour>> swipeScripts;
    std::vector<engine::Ref<engine::Behaviour>> joystickScripts;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Applies the settings' current look mode (Swipe without a settings service) through the live
    // applier, or the first one in the scene (inactive ones too); never creates the settings.
    static void ApplyNow();
    void ApplyMode(ControlMode mode);
    // Called on the player's hidden and revealed events (while enabled): after the hiding flow
    // switched scripts off and on, the look controls match the mode again.
    void ReapplyAfterHideEvent() { ApplyNow(); }

private:
    engine::Subscription hidden_, revealed_;
};
