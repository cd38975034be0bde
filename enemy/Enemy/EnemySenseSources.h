// What the enemy's senses read of the player's side: the hide controller's hidden flag and its two
// events, the flashlight's on switch, and the invisibility ability's state. Those components live
// in the player, world and meta folders; the enemy reaches them only through these few functions,
// so each can be missing (the sense then behaves as if the player had no such thing).
#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

// A light whose beam stuns the enemy, besides the game's flashlight (FlashlightController).
class StunLight {
public:
    virtual ~StunLight() = default;
    virtual bool IsOn() const = 0;
};

// A stealth ability on the player (invisibility): hides from sight while active and can lower the
// player's noise.
class StealthAbility {
public:
    virtual ~StealthAbility() = default;
    virtual bool IsActive() const = 0;
    virtual bool IsNoiseReduced() const = 0;
    // Factor on the player's noise while reduced, 0..1.
    virtual float CurrentNoiseMultiplier() const = 0;
};

namespace enemysense {

// The hide controller (touch kind) on `player` or one of its parents, as a Behaviour; null if none.
engine::Behaviour* FindHideController(engine::GameObject* player);
// Whether `hideController` (found above) reports the player hidden; false for null.
bool IsHidden(const engine::Behaviour* hideController);
// Whether `flashlight` (the game's flashlight or a StunLight) is switched on; false for null.
bool IsLightOn(const engine::Behaviour* flashlight);
// The first flashlight of the loaded scenes, or null.
engine::Behaviour* FindFlashlight();
// The stealth ability on `player` or its children, or null.
const StealthAbility* FindStealth(const engine::GameObject* player);

// Subscribes to the game-wide "player hid" and "player revealed" signals: the hide controller's
// and those below.
struct HideSubscriptions {
    engine::Subscription hidden, revealed, controllerHidden, controllerRevealed;
};
HideSubscriptions SubscribeHideEvents(std::function<void()> onHidden, std::function<void()> onRevealed);

// The player hid or came out, for hide controllers without signals of their own.
extern engine::Event<> OnPlayerHidden;
extern engine::Event<> OnPlayerRevealed;

}  // namespace enemysense
