/*
 * Turns one ControlMode into opposite on/off states for the swipe side and the joystick side.
 * Start, the static ApplyNow and the player's hide and reveal events all end in ApplyMode, with
 * the mode read afresh from the settings. The static _instance lets callers without a reference
 * reach the applier.
 */
#include "player/JoystickController/LookModeApplier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Hiding/PlayerHideController_Mobile.h"

using namespace engine;

Ref<LookModeApplier> LookModeApplier::_instance;

ENGINE_COMPONENT(LookModeApplier) {
    type.Order(-400);
    type.Field("swipeRoot", &LookModeApplier::swipeRoot);
    type.Field("joystickRoot", &LookModeApplier::joystickRoot);
    type.Field("swipeScripts", &LookModeApplier::swipeScripts);
    type.Field("joystickScripts", &LookModeApplier::joystickScripts);
    type.Operation("ReapplyAfterHideEvent", &LookModeApplier::ReapplyAfterHideEvent);
}

namespace {
ControlMode SettingsMode() {
    const GameSettings* settings = GameSettings::Instance.Get();
    return settings ? settings->currentControl : ControlMode::Swipe;
}
}  // namespace

void LookModeApplier::Awake() {
    _instance = this;
}

void LookModeApplier::OnEnable() {
    hidden_ = PlayerHideController_Mobile::OnPlayerHidden.Subscribe([this] { ReapplyAfterHideEvent(); });
    revealed_ = PlayerHideController_Mobile::OnPlayerRevealed.Subscribe([this] { ReapplyAfterHideEvent(); });
}

void LookModeApplier::OnDisable() {
    hidden_.Reset();
    revealed_.Reset();
}

void LookModeApplier::Start() {
    ApplyMode(SettingsMode());
}

void LookModeApplier::OnDestroy() {
    // Clears the reference only if it still names this applier; if a later one took it over in its
    // own Awake, that registration must survive.
    if (_instance.Get() == this) _instance = nullptr;
}

void LookModeApplier::ApplyNow() {
    // An applier that has not woken has not registered itself, hence the search; the result is
    // kept for later calls.
    if (!_instance) _instance = FindObjectOfType<LookModeApplier>(true);
    if (LookModeApplier* applier = _instance.Get()) applier->ApplyMode(SettingsMode());
}

void LookModeApplier::ApplyMode(ControlMode mode) {
    // Any mode other than Swipe counts as joystick, so the two sides are never given the same
    // state. Empty references are skipped, so a scene may fill in only some of them.
    const bool swipe = mode == ControlMode::Swipe;
    if (GameObject* root = swipeRoot.Get()) root->SetActive(swipe);
    if (GameObject* root = joystickRoot.Get()) root->SetActive(!swipe);
    for (const Ref<Behaviour>& b : swipeScripts) {
        if (Behaviour* script = b.Get()) script->SetEnabled(swipe);
    }
    for (const Ref<Behaviour>& b : joystickScripts) {
        if (Behaviour* script = b.Get()) script->SetEnabled(!swipe);
    }
}
