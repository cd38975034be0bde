// CarRepairStation: the broken car in the garage. Each use installs one unit of the car part in the
// player's hand (four tires, five gallons of gas, one unit of oil, the engine, the battery and the
// key by default); installed parts appear on the car. With everything in, the car lights up and says
// it runs, and from then on the action button on it starts the finish (GameEndController). Nothing
// of the repair is stored: every load of the scene starts with an empty car.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "world/CarParts/CarPartType.h"

class EmissivePulse;
class PlayerCarParts;

class CarRepairStation : public engine::Behaviour {
public:
    int32_t requiredTires = 4;
    int32_t requiredGasGallons = 5;
    int32_t requiredOilUnits = 1;
    int32_t placedTires = 0, placedGas = 0, placedOil = 0;  // never above the requirement
    bool engineInstalled = false, batteryInstalled = false, keyInserted = false;
    std::vector<engine::Ref<engine::GameObject>> tireVisuals;  // shown in order as tires go on
    engine::Ref<engine::GameObject> engineVisual, batteryVisual, oilVisual;
    engine::Ref<engine::GameObject> carReadyVfx;
    bool completeQuestOnReady = true;
    std::string repairQuestID = "repair_car";
    bool requireKeyForReady = true;
    std::string keyMissingMessage = "Araba hazır, fakat anahtar eksik.";
    std::string readyWithKeyMessage = "Araba çalışır durumda! (Anahtar var)";
    engine::Ref<EmissivePulse> emissivePulse;  // none: the first one under emissiveRoot
    engine::Ref<engine::GameObject> emissiveRoot;
    bool disablePulseAtStart = true;
    std::string readyInteractMessage = "Arabayı çalıştır.";
    bool showFinishInteractWhenReady = true;

    void Awake() override;
    void Start() override;

    // Installs one unit of the part in `inv`'s hand; true when something was installed.
    [[nodiscard]] bool TryPlaceFrom(PlayerCarParts* inv);
    bool CanFinishNow() const;
    bool IsReady() const;
    void CheckReady(PlayerCarParts* inv);
    // Installs one unit of `type` without a hand (tools and tests).
    [[nodiscard]] bool PlaceOne(PlayerCarParts* inv, CarPartType type);
    bool AllPartsIn() const;
    bool ReadyAnnounced() const { return readyAnnounced_; }

private:
    void ShowTire(int32_t number);
    void Announce();

    bool readyAnnounced_ = false;
};
