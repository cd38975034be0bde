/*
 * Lets a car part be taken into the player's hand and set down again. Collect offers the object to
 * PlayerCarParts, OnPickedToHand hides it, and DropAt shows it again, turned and resting on the
 * given surface. Once consumed_ is set, both Collect and DropAt do nothing.
 */
#include "world/CarParts/CarPartPickup.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/CarParts/PlayerCarParts.h"

using namespace engine;

ENGINE_COMPONENT(CarPartPickup) {
    type.Field("partType", &CarPartPickup::partType);
    type.Field("pickupSfx", &CarPartPickup::pickupSfx);
    type.Field("alignToGroundNormal", &CarPartPickup::alignToGroundNormal);
    type.Field("dropEulerOffset", &CarPartPickup::dropEulerOffset);
    type.Operation("OnPickedToHand", &CarPartPickup::OnPickedToHand);
    type.Operation("OnConsumed", &CarPartPickup::OnConsumed);
}

void CarPartPickup::Awake() {
    FindBodyParts();
    // Kept so that DropAt can put the part back under the parent it started with.
    originalParent_ = transform().parent();
}

void CarPartPickup::FindBodyParts() {
    // Fills only references that are still empty, so DropAt can call this again at little cost.
    if (!col_) col_ = gameObject().GetComponentInChildren<Collider>(true);
    if (!rb_) rb_ = gameObject().GetComponentInChildren<Rigidbody>(true);
}

void CarPartPickup::Collect(GameObject* collector) {
    if (consumed_ || !collector) return;
    PlayerCarParts* parts = collector->GetComponentInChildren<PlayerCarParts>(true);
    if (!parts) parts = collector->GetComponent<PlayerCarParts>();
    if (!parts) return;
    RaycastInteractor* hub = RaycastInteractor::Instance.Get();
    if (parts->HasHeld()) {
        if (hub) hub->ShowTemporaryInfo("Elinde eşya var. Önce bırak.", InfoImportance::Important, 1.2f);
        return;
    }
    // The hand hides this object, so everything that reads it happens first.
    const Vec3 at = transform().position();
    const std::string name = DisplayName(partType);
    // If the hand does not take the part, neither the sound nor the message follows.
    if (!parts->PickUpToHand(this)) return;
    if (pickupSfx) AudioSource::PlayClipAtPoint(pickupSfx, at, 0.8f);
    if (hub) hub->ShowTemporaryInfo(name + " alındı (elde).", InfoImportance::Important, 1.1f);
}

void CarPartPickup::OnPickedToHand() {
    gameObject().SetActive(false);
}

void CarPartPickup::DropAt(const Vec3& groundPoint, const Vec3& forwardHint, const Vec3& groundNormal,
                           float skin) {
    if (consumed_) return;
    // A normal of almost no length cannot be normalized, so world up takes its place.
    const Vec3 up = alignToGroundNormal && math::SqrMagnitude(groundNormal) > 0.0001f
                        ? math::Normalized(groundNormal)
                        : math::Up();
    Vec3 facing = math::ProjectOnPlane(forwardHint, up);
    // A hint pointing along `up` leaves nothing after the projection; the cross product supplies a
    // direction at right angles to `up`.
    if (math::SqrMagnitude(facing) < 0.0001f) facing = glm::cross(up, math::Right());
    facing = math::Normalized(facing);
    const Quat rotation = math::LookRotation(facing, up) * math::Euler(dropEulerOffset);

    Transform& t = transform();
    t.SetParent(originalParent_.Get(), true);
    t.SetRotation(rotation);
    // A provisional height; the bounds are measured here and the offset corrected below.
    t.SetPosition(groundPoint + up * 2.0f);
    gameObject().SetActive(true);
    FindBodyParts();

    Vec3 lowest = t.position();
    if (Collider* col = col_.Get()) {
        const Bounds b = col->bounds();
        // Half the box's size measured along `up`, which also works on slopes.
        const float h = std::max(0.01f, std::abs(up.x) * b.extents.x + std::abs(up.y) * b.extents.y +
                                            std::abs(up.z) * b.extents.z);
        lowest = b.center - up * h;
    }
    // Moves the lowest point to `skin` above the ground. With ground 0, centre and position at 2,
    // half-height 0.5 and skin 0.02, the result is 2 + 0.02 - 1.5 = 0.52. Without a collider the
    // position itself counts as lowest.
    t.SetPosition(t.position() + (groundPoint + up * skin) - lowest);
    if (Rigidbody* rb = rb_.Get()) {
        // The body gets the same pose and no motion, so earlier speed does not carry into the
        // drop.
        rb->SetPosition(t.position());
        rb->SetRotation(t.rotation());
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
}
