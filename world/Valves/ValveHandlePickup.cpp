/*
 * Moves a loose valve handle into the player's hand and switches its physics between carried and
 * free. Collect offers the handle to the carrier, which may refuse it. SetCarriedPhysics finds the
 * body and colliders again before it changes them, and a valve that keeps a fitted handle uses its
 * carried state as well.
 */
#include "world/Valves/ValveHandlePickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Carry/PlayerGearCarrier.h"

using namespace engine;

ENGINE_COMPONENT(ValveHandlePickup) {
    type.Field("rb", &ValveHandlePickup::rb);
    type.Field("colliders", &ValveHandlePickup::colliders);
    type.Field("pickSfx", &ValveHandlePickup::pickSfx);
}

void ValveHandlePickup::Awake() {
    FindOwnBodyParts(rb, colliders);
}

void ValveHandlePickup::Collect(GameObject* player) {
    PlayerGearCarrier* carrier = CarrierFor(player);
    if (!carrier || carrier->HasValve()) return;
    // Read before the handover, so the sound plays where the handle was picked up even if the
    // carrier moves it.
    const Vec3 at = transform().position();
    if (carrier->GiveValveToHands(this) && pickSfx) AudioSource::PlayClipAtPoint(pickSfx, at, 1.0f);
}

void ValveHandlePickup::SetCarriedPhysics(bool carried) {
    FindOwnBodyParts(rb, colliders);
    if (Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(carried);
        body->SetUseGravity(!carried);
        if (!carried) {
            // Back in the world, the body starts where its object now stands.
            body->SetPosition(body->transform().position());
            body->SetRotation(body->transform().rotation());
        }
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    for (const Ref<Collider>& c : colliders)
        if (Collider* col = c.Get()) col->SetIsTrigger(carried);
}
