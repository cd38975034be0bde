// FlashlightBattery: the flashlight's charge and its HUD (slider, "Pil: N%" text, a fill tinted
// white above half and red at or below). It drains batteryDrainRate per second of game time while
// the light is on and its HUD object is active; an empty battery switches the light off.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine
class FlashlightController;

// The HUD text for a charge fraction p (0..1): "Pil: " + p x 100 rounded half to even + "%".
std::string BatteryText(float p);

class FlashlightBattery : public engine::Behaviour {
public:
    engine::Ref<FlashlightController> flashlight;  // required
    engine::Ref<engine::Slider> batterySlider;
    engine::Ref<engine::Image> fillImage;  // white above half charge, red at or below
    engine::Ref<engine::Text> batteryText;
    engine::Ref<engine::Image> batteryFillImage;  // fill amount = the charge as 0..1
    float maxBattery = 100;
    float batteryDrainRate = 1;         // charge per second of game time while on
    float initialBatteryPercent = 100;  // of maxBattery, at scene start
    float currentBattery = 0;           // run-time, within 0..maxBattery

    void Start() override;
    void Update() override;

    // Adds charge, clamped to 0..maxBattery, and refreshes the HUD.
    void Recharge(float amount);
    float CurrentBattery() const { return currentBattery; }
    // Charge / maxBattery; 0 when maxBattery is not above 0.
    float BatteryPercent() const;
    bool HasBattery() const { return currentBattery > 0; }
    void RefreshUI();
};
