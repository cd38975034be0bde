/*
 * Keeps four slots of which at most one is filled, because each pickup goes through PickInto and
 * is refused while any slot holds a live item. Take is the one way a slot is emptied: stations
 * reach it directly, while the drops reach it through PutBack, which also unparents the item and
 * restores its physics. The drop variants differ in how they choose a start point, a direction and
 * a distance; ResolveGroundPos then turns the result into a resting place.
 */
#include "player/Carry/PlayerGearCarrier.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Generator/FuelCanPickup.h"
#include "world/Kid/KidPickup.h"

using namespace engine;

Ref<PlayerGearCarrier> PlayerGearCarrier::Instance;

ENGINE_COMPONENT(PlayerGearCarrier) {
    type.Field("carryAnchor", &PlayerGearCarrier::carryAnchor);
    type.Field("localPos", &PlayerGearCarrier::localPos);
    type.Field("localEuler", &PlayerGearCarrier::localEuler);
    type.Field("localScale", &PlayerGearCarrier::localScale);
    type.Field("carryAnchorKid", &PlayerGearCarrier::carryAnchorKid);
    type.Field("kidLocalPos", &PlayerGearCarrier::kidLocalPos);
    type.Field("kidLocalEuler", &PlayerGearCarrier::kidLocalEuler);
    type.Field("kidLocalScale", &PlayerGearCarrier::kidLocalScale);
    type.Field("overrideValveHoldPose", &PlayerGearCarrier::overrideValveHoldPose);
    type.Field("valveLocalPos", &PlayerGearCarrier::valveLocalPos);
    type.Field("valveLocalEuler", &PlayerGearCarrier::valveLocalEuler);
    type.Field("valveLocalScale", &PlayerGearCarrier::valveLocalScale);
    type.Field("forwardDropDistance", &PlayerGearCarrier::forwardDropDistance);
    type.Field("groundMask", &PlayerGearCarrier::groundMask);
    type.Field("dropGroundOffset", &PlayerGearCarrier::dropGroundOffset);
    type.Field("handsFullMsg", &PlayerGearCarrier::handsFullMsg);
    type.Field("debugLogs", &PlayerGearCarrier::debugLogs);
    type.Operation("DropForward", &PlayerGearCarrier::DropForward);
}

namespace {

// Indexed by the value of Slot, so the order must match the enum.
constexpr const char* kSlotNames[] = {"KID", "FUEL", "VALVE", "GEAR"};

const char* NameOf(PlayerGearCarrier::Slot slot) {
    return kSlotNames[static_cast<int>(slot)];
}

std::string PointText(const Vec3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

Transform* MakeAnchor(Camera& cam, const char* name, const Vec3& pos, const Vec3& euler) {
    GameObject* go = GameObject::Create(name, &cam.transform());
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalRotation(math::Euler(euler));
    return &go->transform();
}

}  // namespace

void PlayerGearCarrier::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    Camera* cam = Camera::main();
    // With no main camera at this moment no anchors are made, and PickInto falls back to the
    // carrier's own transform.
    if (!cam) return;
    if (!carryAnchor) carryAnchor = MakeAnchor(*cam, "HandCarry_Small", localPos, localEuler);
    if (!carryAnchorKid) carryAnchorKid = MakeAnchor(*cam, "HandCarry_Kid", kidLocalPos, kidLocalEuler);
}

void PlayerGearCarrier::OnDisable() {
    // Releases the load at the carrier's position, so an item is not left inert under a disabled
    // hand.
    if (HasAnything()) DropAllImmediate(transform().position());
}

void PlayerGearCarrier::OnDestroy() {
    // A later carrier that gave way in Awake also ends here, and must not clear the winner's
    // reference.
    if (Instance.Get() == this) Instance = nullptr;
}

CarriedItem* PlayerGearCarrier::Held(Slot slot) const {
    return slots_[static_cast<int>(slot)].Get();
}

bool PlayerGearCarrier::HasAnything() const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const Ref<CarriedItem>& r) { return r.Get() != nullptr; });
}

FuelCanPickup* PlayerGearCarrier::CarriedFuel() const {
    // The cast holds because TryPickupFuel is the only caller that fills this slot, and it accepts
    // nothing but a FuelCanPickup; the kid slot follows the same rule. An empty slot stays null
    // through the cast.
    return static_cast<FuelCanPickup*>(Held(Slot::Fuel));
}

KidPickup* PlayerGearCarrier::CarriedKid() const {
    return static_cast<KidPickup*>(Held(Slot::Kid));
}

bool PlayerGearCarrier::TryPickup(CarriedItem* gear) {
    return PickInto(Slot::Gear, gear);
}

bool PlayerGearCarrier::TryPickupFuel(FuelCanPickup* can) {
    return PickInto(Slot::Fuel, can);
}

bool PlayerGearCarrier::TryPickupValve(CarriedItem* valveHandle) {
    return PickInto(Slot::Valve, valveHandle);
}

bool PlayerGearCarrier::TryPickupKid(KidPickup* kid) {
    return PickInto(Slot::Kid, kid);
}

bool PlayerGearCarrier::PickInto(Slot slot, CarriedItem* item) {
    if (!item) return false;
    // Looks at all slots, not just the requested one: a held gear also blocks a fuel can. The
    // refused item has not been touched yet, so it stays as it was in the world.
    if (HasAnything()) {
        if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
            hub->ShowTemporaryInfo(handsFullMsg, InfoImportance::Important, 1.2f);
        return false;
    }
    item->SetCarriedPhysics(true);

    Transform* anchor = carryAnchor.Get();
    // The general pose is the starting point, and the switch replaces it where a slot has its own.
    // A gear keeps it, as does a fuel can without an own pose, or a valve handle with
    // overrideValveHoldPose off.
    CarryPose pose{localPos, localEuler, localScale};
    switch (slot) {
        case Slot::Kid:
            // Without a kid anchor the kid hangs from the general anchor, still with the kid's
            // pose.
            if (carryAnchorKid) anchor = carryAnchorKid.Get();
            pose = {kidLocalPos, kidLocalEuler, kidLocalScale};
            break;
        case Slot::Fuel:
            if (std::optional<CarryPose> own = item->OwnCarryPose()) pose = *own;
            break;
        case Slot::Valve:
            if (overrideValveHoldPose) pose = {valveLocalPos, valveLocalEuler, valveLocalScale};
            break;
        case Slot::Gear:
            break;
    }
    if (!anchor) anchor = &transform();
    Transform& t = item->transform();
    // The world pose need not be kept, since the local position, rotation and scale are all
    // written next.
    t.SetParent(anchor, false);
    t.SetLocalPosition(pose.localPos);
    t.SetLocalRotation(math::Euler(pose.localEuler));
    t.SetLocalScale(pose.localScale);

    slots_[static_cast<int>(slot)] = item;
    if (debugLogs) Log::Info(std::string("[Carry] Picked ") + NameOf(slot) + " " + item->gameObject().name());
    return true;
}

// Empties the slot even if its object is gone, and leaves the item's parent and physics to the
// caller.
CarriedItem* PlayerGearCarrier::Take(Slot slot) {
    CarriedItem* item = Held(slot);
    slots_[static_cast<int>(slot)] = nullptr;
    return item;
}

FuelCanPickup* PlayerGearCarrier::TakeFuelFromHands() {
    return static_cast<FuelCanPickup*>(Take(Slot::Fuel));
}

KidPickup* PlayerGearCarrier::TakeKidFromHands() {
    return static_cast<KidPickup*>(Take(Slot::Kid));
}

Vec3 PlayerGearCarrier::ResolveGroundPos(const Vec3& desired) const {
    RaycastHit hit;
    // The ray covers from 1 m above to 2 m below the desired point, and triggers do not stop it.
    // For desired y = 1.4 it runs from 2.4 to -0.6; ground at 0 gives a result of 0.05 with the
    // default offset.
    if (Physics::Raycast(desired + math::Up() * 1.0f, -math::Up(), hit, 3.0f, groundMask,
                         QueryTriggerInteraction::Ignore))
        return hit.point + math::Up() * dropGroundOffset;
    return desired;
}

bool PlayerGearCarrier::PutBack(Slot slot, const Vec3& point) {
    CarriedItem* item = Take(slot);
    if (!item) return false;
    Transform& t = item->transform();
    // Keeping the world pose while unparenting preserves the rotation the item had in the hand;
    // only its position is then replaced.
    t.SetParent(nullptr, true);
    t.SetPosition(point);
    item->SetCarriedPhysics(false);
    return true;
}

std::optional<PlayerGearCarrier::Slot> PlayerGearCarrier::FirstHeld() const {
    // The list order decides which item a single drop picks, so it has to stay in step with the
    // order promised in the header.
    for (Slot slot : {Slot::Kid, Slot::Fuel, Slot::Valve, Slot::Gear})
        if (Held(slot)) return slot;
    return std::nullopt;
}

Vec3 PlayerGearCarrier::ViewForward() const {
    if (const Camera* cam = Camera::main()) return cam->transform().forward();
    return transform().forward();
}

void PlayerGearCarrier::DropForward() {
    // A slot whose item is gone reads as empty, so the first held slot is a live item.
    const std::optional<Slot> slot = FirstHeld();
    if (!slot) return;
    // Starts at the hand, or 1.4 m above the carrier's position when there is no anchor.
    const Vec3 origin = carryAnchor ? carryAnchor->position() : transform().position() + math::Up() * 1.4f;
    // The step ahead is at least 0.2 m, even if forwardDropDistance is set to zero or below. It
    // follows the view's pitch, so looking down brings the point nearer and lower.
    const Vec3 point = ResolveGroundPos(origin + ViewForward() * std::max(0.2f, forwardDropDistance));
    PutBack(*slot, point);
    if (debugLogs) Log::Info(std::string("[Carry] Drop ") + NameOf(*slot) + " @ " + PointText(point));
}

bool PlayerGearCarrier::DropCarriedTo(const Vec3& worldPos, bool snapToGround) {
    const Vec3 point = snapToGround ? ResolveGroundPos(worldPos) : worldPos;
    const std::optional<Slot> slot = FirstHeld();
    // PutBack empties the slot before it moves the item, so a second call finds nothing and
    // returns false.
    if (!slot || !PutBack(*slot, point)) return false;
    if (debugLogs) Log::Info(std::string("[Carry] DropTo ") + NameOf(*slot) + " @ " + PointText(point));
    return true;
}

bool PlayerGearCarrier::DropAhead(const Vec3& origin, const Vec3& direction, float distance) {
    if (!HasAnything()) return false;
    const Vec3 point = ResolveGroundPos(origin + direction * distance);
    // Snaps a second time, from the point already found. Over flat ground at 0 the first result is
    // 0.05; the second ray starts at 1.05, meets the same ground and gives 0.05 again, so the
    // offset does not add up.
    return DropCarriedTo(point, true);
}

bool PlayerGearCarrier::TryDropForward(const Camera* camera, float distance) {
    if (!camera) camera = Camera::main();
    // A distance of 0.05 or less, negative ones included, means the configured default: 0 gives
    // 1.3 unless the field was changed.
    const float d = distance <= 0.05f ? forwardDropDistance : distance;
    if (!camera) return DropAhead(transform().position(), transform().forward(), d);
    return DropAhead(camera->transform().position(), camera->transform().forward(), d);
}

bool PlayerGearCarrier::TryDropForward(const Vec3& origin, float distance) {
    return DropAhead(origin, ViewForward(), distance <= 0.05f ? forwardDropDistance : distance);
}

bool PlayerGearCarrier::TryDropForward(const Vec3& origin, const Vec3& forward) {
    // A direction no longer than 0.01 (squared 0.0001) is too short to normalize reliably, so the
    // view direction stands in. Longer ones are normalized, which keeps the drop distance
    // independent of their length.
    const Vec3 dir = math::SqrMagnitude(forward) <= 0.0001f ? ViewForward() : math::Normalized(forward);
    return DropAhead(origin, dir, std::max(0.2f, forwardDropDistance));
}

bool PlayerGearCarrier::TryDropForward(const Transform* origin, float distance) {
    const Transform& from = origin ? *origin : transform();
    return DropAhead(from.position(), from.forward(), distance <= 0.05f ? forwardDropDistance : distance);
}

void PlayerGearCarrier::DropAllImmediate(std::optional<Vec3> preferredPos) {
    // The point is resolved once, before anything is put down.
    const Vec3 point = ResolveGroundPos(preferredPos.value_or(transform().position()));
    // PutBack ignores empty slots, so its result is not needed here.
    for (Slot slot : {Slot::Kid, Slot::Fuel, Slot::Valve, Slot::Gear})
        PutBack(slot, point);
}
