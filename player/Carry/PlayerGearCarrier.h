// PlayerGearCarrier: the player's hand for puzzle items, one at a time: a gear, a fuel can, a
// valve handle or the kid. A picked item is made inert (CarriedItem::SetCarriedPhysics) and posed
// under an anchor in front of the camera; a second item is refused with "Elin dolu.". Drops put
// the item back on the ground; stations take it out of the hand with the Take...FromHands calls
// and place it themselves. Car parts have their own hand (PlayerCarParts).
//
//   if (carrier->HasFuel()) {
//       CarriedItem* can = carrier->TakeFuelFromHands();   // still under the hand, still inert
//       ...                                                // the taker places or destroys it
//   }
//
// The first carrier wins Instance; a later one destroys its own object.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "player/Carry/CarriedItem.h"

namespace engine {
class Camera;
}
class FuelCanPickup;
class KidPickup;

class PlayerGearCarrier : public engine::Behaviour {
public:
    static engine::Ref<PlayerGearCarrier> Instance;

    // The slots, also the single-item drop order.
    enum class Slot { Kid = 0, Fuel = 1, Valve = 2, Gear = 3 };

    engine::Ref<engine::Transform> carryAnchor;  // made under the main camera when unset
    engine::Vec3 localPos{0.25f, -0.2f, 0.6f}, localEuler{0, 0, 0}, localScale{1, 1, 1};
    engine::Ref<engine::Transform> carryAnchorKid;  // made under the main camera when unset
    engine::Vec3 kidLocalPos{0, -0.25f, 0.5f}, kidLocalEuler{0, 180, 0}, kidLocalScale{1, 1, 1};
    bool overrideValveHoldPose = true;
    engine::Vec3 valveLocalPos{0.25f, -0.2f, 0.6f}, valveLocalEuler{0, 0, 0}, valveLocalScale{1, 1, 1};
    float forwardDropDistance = 1.3f;  // metres
    uint32_t groundMask = 0xFFFFFFFFu;
    float dropGroundOffset = 0.05f;  // metres above the ground hit
    std::string handsFullMsg = "Elin dolu.";
    bool debugLogs = false;

    // Picking up; false for a missing item or a busy hand (with the message).
    [[nodiscard]] bool TryPickup(CarriedItem* gear);
    [[nodiscard]] bool TryPickupGear(CarriedItem* gear) { return TryPickup(gear); }
    [[nodiscard]] bool TryPickupFuel(FuelCanPickup* can);
    [[nodiscard]] bool TryPickupValve(CarriedItem* valveHandle);
    [[nodiscard]] bool GiveValveToHands(CarriedItem* valveHandle) { return TryPickupValve(valveHandle); }
    [[nodiscard]] bool TryPickupKid(KidPickup* kid);

    // The item of that slot (or null), and the slot emptied; parent and physics are left alone.
    CarriedItem* TakeFromHands() { return Take(Slot::Gear); }
    FuelCanPickup* TakeFuelFromHands();
    CarriedItem* TakeValveFromHands() { return Take(Slot::Valve); }
    KidPickup* TakeKidFromHands();

    // What is held (null when the slot is empty or its object is gone).
    CarriedItem* Carried() const { return Held(Slot::Gear); }
    CarriedItem* CarriedGear() const { return Held(Slot::Gear); }
    FuelCanPickup* CarriedFuel() const;
    CarriedItem* CarriedValve() const { return Held(Slot::Valve); }
    KidPickup* CarriedKid() const;
    bool HasItem() const { return Held(Slot::Gear) != nullptr; }
    bool HasGear() const { return HasItem(); }
    bool HasFuel() const { return Held(Slot::Fuel) != nullptr; }
    bool HasValve() const { return Held(Slot::Valve) != nullptr; }
    bool HasKid() const { return Held(Slot::Kid) != nullptr; }
    bool HasAnything() const;

    // Drops of the first held item (kid, fuel can, valve handle, gear).
    void DropForward();
    [[nodiscard]] bool TryDropForward(const engine::Camera* camera, float distance);
    [[nodiscard]] bool TryDropForward(const engine::Vec3& origin, float distance);
    [[nodiscard]] bool TryDropForward(const engine::Vec3& origin, const engine::Vec3& forward);
    [[nodiscard]] bool TryDropForward(const engine::Transform* origin, float distance);
    bool DropCarriedTo(const engine::Vec3& worldPos, bool snapToGround);
    bool DropCarriedTo(const engine::Vec3& worldPos, const engine::Vec3& /*ignored*/) {
        return DropCarriedTo(worldPos, true);
    }
    bool DropHeldAt(const engine::Vec3& worldPos) { return DropCarriedTo(worldPos, true); }
    // Everything held, at one ground point (the carrier's position when none is given).
    void DropAllImmediate(std::optional<engine::Vec3> preferredPos = std::nullopt);
    // The ground below `desired` (a ray from 1 m above, 3 m down), raised by dropGroundOffset;
    // `desired` itself when nothing is hit.
    engine::Vec3 ResolveGroundPos(const engine::Vec3& desired) const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool PickInto(Slot slot, CarriedItem* item);
    CarriedItem* Held(Slot slot) const;
    CarriedItem* Take(Slot slot);
    // Puts one item back into the world at `point`; false when its object is gone.
    bool PutBack(Slot slot, const engine::Vec3& point);
    std::optional<Slot> FirstHeld() const;
    engine::Vec3 ViewForward() const;
    bool DropAhead(const engine::Vec3& origin, const engine::Vec3& direction, float distance);

    std::array<engine::Ref<CarriedItem>, 4> slots_;
};
