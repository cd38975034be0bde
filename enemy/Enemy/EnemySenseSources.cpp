/*
 * Gives the enemy's senses one place to ask about hiding, lights and stealth without naming the
 * components behind them. The finders search the scene or the player's hierarchy, the state
 * queries cast what they are given and answer false if it does not fit, and SubscribeHideEvents
 * joins two pairs of signals.
 */
#include "enemy/Enemy/EnemySenseSources.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "player/Hiding/PlayerHideController_Mobile.h"
#include "player/Interaction/HideControl.h"
#include "world/Flashlight/FlashlightController.h"

using namespace engine;

namespace enemysense {

Event<> OnPlayerHidden;
Event<> OnPlayerRevealed;

// Climbs from the player to the root. A hide control of another kind is passed over and the search
// goes on.
Behaviour* FindHideController(GameObject* player) {
    for (Transform* t = player ? &player->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* hide = dynamic_cast<HideControl*>(c.get());
            if (hide && hide->HideControlKind() == HideControl::Kind::Touch)
                return dynamic_cast<Behaviour*>(c.get());
        }
    }
    return nullptr;
}

bool IsHidden(const Behaviour* hideController) {
    const auto* hide = dynamic_cast<const HideControl*>(hideController);
    return hide && hide->IsHidden();
}

bool IsLightOn(const Behaviour* flashlight) {
    // A FlashlightController is answered here, so the StunLight test applies just to other lights.
    if (const auto* torch = dynamic_cast<const FlashlightController*>(flashlight)) return torch->IsOn();
    const auto* light = dynamic_cast<const StunLight*>(flashlight);
    return light && light->IsOn();
}

// The game's own flashlight wins over a StunLight, which is looked for only when there is none.
Behaviour* FindFlashlight() {
    if (FlashlightController* torch = FindObjectOfType<FlashlightController>(true)) return torch;
    Behaviour* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            // The visitor cannot end the walk, so it skips the remaining objects once a light is
            // found.
            if (found) return;
            for (const auto& c : go.components())
                if (dynamic_cast<StunLight*>(c.get())) {
                    found = dynamic_cast<Behaviour*>(c.get());
                    return;
                }
        },
        true);
    return found;
}

namespace {

// Depth first, without allocating: the senses ask every frame.
const StealthAbility* FindStealthUnder(const Transform& t) {
    // An object's own components are tried before its children, so the ability nearest the top of
    // a branch is returned.
    for (const auto& c : t.gameObject().components())
        if (const auto* stealth = dynamic_cast<const StealthAbility*>(c.get())) return stealth;
    for (const Transform* child : t.children())
        if (const StealthAbility* found = FindStealthUnder(*child)) return found;
    return nullptr;
}

}  // namespace

const StealthAbility* FindStealth(const GameObject* player) {
    return player ? FindStealthUnder(player->transform()) : nullptr;
}

// Each callback hangs on two events and runs twice if both are raised for one hiding, so it must
// bear repetition. The caller has to keep the returned subscriptions.
HideSubscriptions SubscribeHideEvents(std::function<void()> onHidden, std::function<void()> onRevealed) {
    HideSubscriptions subs;
    subs.hidden = OnPlayerHidden.Subscribe(onHidden);
    subs.revealed = OnPlayerRevealed.Subscribe(onRevealed);
    // The callbacks are moved only at this second use; moving them at the first would leave
    // nothing to subscribe here.
    subs.controllerHidden = PlayerHideController_Mobile::OnPlayerHidden.Subscribe(std::move(onHidden));
    subs.controllerRevealed = PlayerHideController_Mobile::OnPlayerRevealed.Subscribe(std::move(onRevealed));
    return subs;
}

}  // namespace enemysense
