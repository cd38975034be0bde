// PlayerCarParts: the player's hand for car parts, one part at a time, apart from the carrier of
// gears, fuel and the kid. It shows the part in hand as a hand model, drops it on the ground ahead
// (the car-part button) or where the enemy's hit says, and hands it to the repair station, which
// uses it up. The inventory counts beside the hand are kept for callers that add parts directly.
//
//   if (parts->HasHeld() && station->TryPlaceFrom(parts)) ...   // the part is installed and gone
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "world/CarParts/CarPartType.h"

class CarPartPickup;
class PlayerCarryVisual;

class PlayerCarParts : public engine::Behaviour {
public:
    int32_t tires = 0;
    bool hasBattery = false, hasEngine = false, hasKey = false;
    int32_t gasGallons = 0;
    int32_t oilUnits = 0;
    engine::Ref<PlayerCarryVisual> carryVisual;
    engine::Ref<CarPartPickup> heldPickup;  // hidden while held
    std::optional<CarPartType> heldPart;
    engine::Ref<engine::Transform> dropOrigin;  // none: this object
    float dropForward = 1;                      // metres ahead of the origin
    float groundSnapRay = 2;                    // metres above the drop point the probe starts
    uint32_t groundMask = 0xFFFFFFFFu;
    float groundSkin = 0.02f;  // metres
    bool resetAtStart = true;

    // (hasHeld, the part in hand) after every change of the hand.
    engine::Event<bool, std::optional<CarPartType>> OnHoldChanged;

    bool HasHeld() const;
    [[nodiscard]] bool PickUpToHand(CarPartPickup* pickup);
    void OnPressDropHeldHere();
    void ForceDropHeldAt(const engine::Vec3& groundPoint, const engine::Vec3& forwardHint,
                         const engine::Vec3& groundNormal, float skin);
    void ConsumeHeld();
    void AddPart(CarPartType type, int32_t amount, bool setAsHeld);
    [[nodiscard]] bool ConsumePart(CarPartType type, int32_t amount);
    bool HasAnyPlaceable() const;

    void Start() override;

private:
    void ClearHand();
    void RaiseHold();
};
