/*
 * Keeps one car part in the hand, as a pickup reference plus its type, and beside it a separate
 * inventory of counts and flags. Picking up fills the hand; a drop or ConsumeHeld first deals with
 * the pickup and then empties it. These paths finish their state changes before raising
 * OnHoldChanged, so a listener that reads the hand sees its new state. AddPart and ConsumePart
 * serve the inventory, and ConsumePart never touches the hand.
 */
#include "world/CarParts/PlayerCarParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "player/Carry/PlayerCarryVisual.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/CarParts/CarPartPickup.h"

using namespace engine;

ENGINE_COMPONENT(PlayerCarParts) {
    type.Field("tires", &PlayerCarParts::tires);
    type.Field("hasBattery", &PlayerCarParts::hasBattery);
    type.Field("hasEngine", &PlayerCarParts::hasEngine);
    type.Field("hasKey", &PlayerCarParts::hasKey);
    type.Field("gasGallons", &PlayerCarParts::gasGallons);
    type.Field("oilUnits", &PlayerCarParts::oilUnits);
    type.Field("carryVisual", &PlayerCarParts::carryVisual);
    type.Field("dropOrigin", &PlayerCarParts::dropOrigin);
    type.Field("dropForward", &PlayerCarParts::dropForward);
    type.Field("groundSnapRay", &PlayerCarParts::groundSnapRay);
    type.Field("groundMask", &PlayerCarParts::groundMask);
    type.Field("groundSkin", &PlayerCarParts::groundSkin);
    type.Field("resetAtStart", &PlayerCarParts::resetAtStart);
    type.Operation("OnPressDropHeldHere", &PlayerCarParts::OnPressDropHeldHere);
    type.Operation("ConsumeHeld", &PlayerCarParts::ConsumeHeld);
}

// A pickup whose destruction has been requested no longer counts, even while the reference still
// resolves.
bool PlayerCarParts::HasHeld() const {
    const CarPartPickup* pickup = heldPickup.Get();
    return pickup && !pickup->IsDestroyRequested() && heldPart.has_value();
}

void PlayerCarParts::RaiseHold() {
    OnHoldChanged.Raise(HasHeld(), heldPart);
}

// Raises no event, so callers follow it with RaiseHold. A drop must call DropAt first, because the
// pickup reference is gone after this.
void PlayerCarParts::ClearHand() {
    heldPickup = nullptr;
    heldPart.reset();
    if (PlayerCarryVisual* visual = carryVisual.Get()) visual->HideAll();
}

bool PlayerCarParts::PickUpToHand(CarPartPickup* pickup) {
    // A full hand refuses, so a held part is never overwritten; false means nothing changed.
    if (HasHeld() || !pickup) return false;
    heldPickup = pickup;
    heldPart = pickup->partType;
    pickup->OnPickedToHand();
    if (PlayerCarryVisual* visual = carryVisual.Get()) visual->Show(heldPart);
    RaiseHold();
    return true;
}

void PlayerCarParts::OnPressDropHeldHere() {
    if (!HasHeld()) return;
    const Transform& origin = dropOrigin ? *dropOrigin.Get() : transform();
    const Vec3 p = origin.position() + origin.forward() * dropForward;
    Vec3 ground = p;
    Vec3 normal = math::Up();
    RaycastHit hit;
    // With groundSnapRay 2 the sphere starts 2 m above the point ahead and travels 4 m down, so it
    // finds ground from about 2 m above that point to 2 m below it. Trigger volumes do not count
    // as ground. On a miss the part goes to the point itself, with straight up as the normal.
    if (Physics::SphereCast(p + math::Up() * groundSnapRay, 0.25f, -math::Up(), hit, 2 * groundSnapRay,
                            groundMask, QueryTriggerInteraction::Ignore)) {
        ground = hit.point;
        normal = math::Normalized(hit.normal);
    }
    Vec3 hint = origin.forward();
    // A direction shorter than about 0.03 is too small to orient the part by, so world forward
    // stands in.
    if (math::SqrMagnitude(hint) < 0.001f) hint = math::Forward();
    heldPickup->DropAt(ground, hint, normal, groundSkin);
    ClearHand();
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo("Eşya yere bırakıldı.", InfoImportance::Normal, 1.0f);
    RaiseHold();
}

// The caller has already chosen the place, so there is no ground probe and no message to the
// player.
void PlayerCarParts::ForceDropHeldAt(const Vec3& groundPoint, const Vec3& forwardHint,
                                     const Vec3& groundNormal, float skin) {
    if (!HasHeld()) return;
    heldPickup->DropAt(groundPoint, forwardHint, groundNormal, skin);
    ClearHand();
    // The enemy's hit calls in here: a failing listener must not break the hit.
    try {
        RaiseHold();
    } catch (...) {
    }
}

void PlayerCarParts::ConsumeHeld() {
    if (!HasHeld()) return;
    CarPartPickup* pickup = heldPickup.Get();
    // Marked before the destroy request, so code that looks at the pickup from then on can tell it
    // was used up.
    pickup->OnConsumed();
    Destroy(&pickup->gameObject());
    ClearHand();
    RaiseHold();
}

// The amount matters only for tires, gas and oil; the other kinds are flags, and adding one twice
// changes nothing.
void PlayerCarParts::AddPart(CarPartType type, int32_t amount, bool setAsHeld) {
    switch (type) {
        case CarPartType::Tire:
            tires += amount;
            break;
        case CarPartType::Gas:
            gasGallons += amount;
            break;
        case CarPartType::EngineOil:
            oilUnits += amount;
            break;
        case CarPartType::Battery:
            hasBattery = true;
            break;
        case CarPartType::Engine:
            hasEngine = true;
            break;
        case CarPartType::Key:
            hasKey = true;
            break;
    }
    if (!setAsHeld) return;
    heldPart = type;
    if (PlayerCarryVisual* visual = carryVisual.Get()) visual->Show(heldPart);
    RaiseHold();
}

bool PlayerCarParts::ConsumePart(CarPartType type, int32_t amount) {
    // All or nothing: taking 2 from 3 leaves 1 and returns true, and taking 2 again returns false
    // and still leaves 1.
    auto take = [amount](int32_t& count) {
        if (count < amount) return false;
        count -= amount;
        return true;
    };
    auto clear = [](bool& flag) {
        const bool was = flag;
        flag = false;
        return was;
    };
    switch (type) {
        case CarPartType::Tire:
            return take(tires);
        case CarPartType::Gas:
            return take(gasGallons);
        case CarPartType::EngineOil:
            return take(oilUnits);
        case CarPartType::Battery:
            return clear(hasBattery);
        case CarPartType::Engine:
            return clear(hasEngine);
        case CarPartType::Key:
            // The key is only checked, so it stays in the inventory for later calls.
            return hasKey;
    }
    return false;
}

// The hasKey flag alone does not count here, though a key pickup in the hand does, through
// HasHeld.
bool PlayerCarParts::HasAnyPlaceable() const {
    return HasHeld() || tires > 0 || hasBattery || hasEngine || gasGallons > 0 || oilUnits > 0;
}

void PlayerCarParts::Start() {
    if (resetAtStart) {
        tires = gasGallons = oilUnits = 0;
        hasBattery = hasEngine = hasKey = false;
        ClearHand();
    }
    // Raised with or without the reset, so listeners already subscribed learn the starting state.
    RaiseHold();
}
