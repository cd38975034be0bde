/*
 * Lets a character be carried by switching its agent, animator, bodies and colliders between free
 * and carried. Collect only asks the carrier to take the kid, while SetCarriedPhysics does the
 * switching and is also called when the kid is dropped or seated. Both Awake and SetCarriedPhysics
 * go through Gather, so the parts are found whichever runs first.
 */
#include "world/Kid/KidPickup.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Carry/PlayerGearCarrier.h"

using namespace engine;

ENGINE_COMPONENT(KidPickup) {
    type.Field("mainRb", &KidPickup::mainRb);
    type.Field("extraRigidbodies", &KidPickup::extraRigidbodies);
    type.Field("colliders", &KidPickup::colliders);
    type.Field("animator", &KidPickup::animator);
    type.Field("agent", &KidPickup::agent);
    type.Field("pickSfx", &KidPickup::pickSfx);
}

void KidPickup::Awake() {
    Gather();
}

void KidPickup::Gather() {
    // Runs once: references set in the scene are kept, and only the missing ones are searched for.
    if (gathered_) return;
    gathered_ = true;
    if (!mainRb) mainRb = gameObject().GetComponent<Rigidbody>();
    CollectBodies(extraRigidbodies, colliders);
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
    if (!agent) agent = gameObject().GetComponentInChildren<NavMeshAgent>(true);
}

void KidPickup::Collect(GameObject* player) {
    PlayerGearCarrier* carrier = CarrierFor(player);
    if (!carrier) {
        Log::Warning("[KidPickup] PlayerGearCarrier yok.");
        return;
    }
    // A refused pick-up ends here without a sound.
    if (!carrier->TryPickupKid(this)) return;
    if (pickSfx) AudioSource::PlayClipAtPoint(pickSfx, transform().position());
}

void KidPickup::SetCarriedPhysics(bool carried) {
    Gather();
    if (NavMeshAgent* a = agent.Get()) a->SetEnabled(!carried);
    if (Animator* a = animator.Get()) a->SetEnabled(!carried);
    // Works on a copy, so adding mainRb does not grow the extraRigidbodies field with each call.
    // The search keeps mainRb from being switched twice when it is already listed.
    std::vector<Ref<Rigidbody>> bodies = extraRigidbodies;
    if (mainRb && std::find(bodies.begin(), bodies.end(), mainRb) == bodies.end()) bodies.push_back(mainRb);
    SwitchBodies(carried, bodies, colliders);
}
