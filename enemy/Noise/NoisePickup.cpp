/*
 * Hands `amount` throwables to the throw controller once, then plays the pickup sound and removes
 * its object.
 */
#include "enemy/Noise/NoisePickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "player/Player/PlayerThrowController_Mobile.h"

using namespace engine;

ENGINE_COMPONENT(NoisePickup) {
    type.Field("amount", &NoisePickup::amount);
    type.Field("pickupSfx", &NoisePickup::pickupSfx);
    type.Operation("Collect", &NoisePickup::Collect);
}

void NoisePickup::Collect() {
    if (collected_) return;
    // Set before anything else, so that a second call arriving before the object is really gone
    // adds no more ammo.
    collected_ = true;
    PlayerThrowController_Mobile* thrower = PlayerThrowController_Mobile::Instance.Get();
    if (!thrower) thrower = FindObjectOfType<PlayerThrowController_Mobile>();
    if (!thrower) {
        Log::Warning("[NoisePickup] ThrowController bulunamadı. Player'a ekli mi?");
        return;
    }
    thrower->AddAmmo(amount);
    // Played at a point rather than from this object, which the next line destroys.
    if (pickupSfx) AudioSource::PlayClipAtPoint(pickupSfx, transform().position());
    Destroy(&gameObject());
}
