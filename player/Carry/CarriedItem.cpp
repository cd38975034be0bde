/*
 * Gives carried items their shared steps: gathering bodies and colliders, switching them between
 * hand and world, and finding the carrier. The gathering helpers fill only what is still empty, so
 * references assigned beforehand are kept and a second call does not add duplicates. SwitchBodies
 * works only on the lists it is given, so they have to be filled first.
 */
#include "player/Carry/CarriedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Carry/PlayerGearCarrier.h"

using namespace engine;

void CarriedItem::SwitchBodies(bool carried, const std::vector<Ref<Rigidbody>>& bodies,
                               const std::vector<Ref<Collider>>& colliders) {
    for (const Ref<Rigidbody>& ref : bodies) {
        Rigidbody* rb = ref.Get();
        if (!rb) continue;
        rb->SetIsKinematic(carried);
        rb->SetUseGravity(!carried);
        if (!carried) {
            // A body put back into the world starts where its object now stands.
            rb->SetPosition(rb->transform().position());
            rb->SetRotation(rb->transform().rotation());
        }
        // Zeroed in both directions, so a released item starts at rest and does not resume the
        // motion it had when picked up.
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
    for (const Ref<Collider>& ref : colliders)
        if (Collider* c = ref.Get()) c->SetEnabled(!carried);
    const int layer = LayerMask::NameToLayer(carried ? "Ignore Raycast" : "Default");
    // A negative index means the layer name is not defined; the object then keeps its current
    // layer.
    if (layer >= 0) gameObject().SetLayer(layer);
}

void CarriedItem::CollectBodies(std::vector<Ref<Rigidbody>>& bodies,
                                std::vector<Ref<Collider>>& colliders) const {
    // One entry is enough to skip the search, so a partly filled list is not completed.
    if (bodies.empty()) {
        std::vector<Rigidbody*> found;
        gameObject().GetComponentsInChildren<Rigidbody>(found, true);
        for (Rigidbody* rb : found)
            bodies.emplace_back(rb);
    }
    if (colliders.empty()) {
        std::vector<Collider*> found;
        gameObject().GetComponentsInChildren<Collider>(found, true);
        for (Collider* c : found)
            colliders.emplace_back(c);
    }
}

PlayerGearCarrier* CarriedItem::CarrierFor(GameObject* player) {
    // The global instance wins even when `player` has a carrier of its own, and it makes a null
    // `player` acceptable.
    if (PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get()) return carrier;
    if (!player) return nullptr;
    if (auto* carrier = player->GetComponentInChildren<PlayerGearCarrier>(true)) return carrier;
    return player->GetComponent<PlayerGearCarrier>();
}

void CarriedItem::FindOwnBodyParts(Ref<Rigidbody>& rb, std::vector<Ref<Collider>>& colliders) const {
    // The body is looked for on this object alone, unlike the colliders, which come from the whole
    // subtree.
    if (!rb) rb = GetComponent<Rigidbody>();
    if (colliders.empty()) {
        std::vector<Collider*> found;
        GetComponentsInChildren<Collider>(found, true);
        for (Collider* c : found)
            colliders.emplace_back(c);
    }
}
