// GearSlot: one slot of the gear board. In reveal mode (it has a reveal object: its own gear model,
// switched off until filled) a placed gear is destroyed and the model switched on, and taking it
// back makes a new gear from a template; in snap mode the carried gear itself sits at the snap point.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

class GearBoardStation;
class GearPickup;
class PlayerGearCarrier;

class GearSlot : public engine::Behaviour {
public:
    int32_t requiredId = -1;  // -1 takes any gear as right
    // The first object named "Reveal" under the slot (inactive ones too) when unset; none: snap mode.
    engine::Ref<engine::GameObject> revealVisual;
    engine::Ref<engine::Transform> snapPoint;       // the slot's own transform when unset
    engine::AssetRef<engine::Prefab> pickupPrefab;  // the board's template for the id when unset
    bool debugLogs = false;

    // State.
    bool filled = false;
    int32_t _currentId = -1;
    engine::Ref<engine::GameObject> _snappedInstance;
    engine::Ref<GearBoardStation> board;

    void Awake() override;

    // Fills the defaults above and finds the board; safe to call any number of times, and called
    // by the board too, so the order in which slot and board wake does not matter.
    void ResolveReferences();
    // Puts a gear into the slot; false when there is no gear or the slot is filled.
    [[nodiscard]] bool PlaceAny(GearPickup* gp, float snapScale);
    // Gives the slot's gear to the carrier; false when refused (the slot keeps its gear).
    [[nodiscard]] bool TakeBackTo(PlayerGearCarrier* carrier);
    // A slot whose gear is shown from the start holds its required gear.
    void MarkFilledAtStart();
    bool IsCorrectlyFilled() const { return filled && (requiredId < 0 || requiredId == _currentId); }
    bool IsRevealMode() const { return revealVisual.Get() != nullptr; }
    // Where aiming is measured: the snap point when it is set and active in the scene, else the slot.
    engine::Vec3 AimPoint() const;

private:
    void SwitchOnUpToSlot(engine::GameObject& from);
    bool resolved_ = false;
};
