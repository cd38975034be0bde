/*
 * Keeps the flashlight's charge and shows it on the HUD. Start sets the charge from a percentage,
 * Update drains it while the linked light is on, and Recharge adds to it; each then calls
 * RefreshUI, which derives every widget from the same fraction. Code that writes currentBattery
 * directly has to call RefreshUI itself.
 */
#include "world/Flashlight/FlashlightBattery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "world/Flashlight/FlashlightController.h"

using namespace engine;

ENGINE_COMPONENT(FlashlightBattery) {
    type.Field("flashlight", &FlashlightBattery::flashlight);
    type.Field("batterySlider", &FlashlightBattery::batterySlider);
    type.Field("fillImage", &FlashlightBattery::fillImage);
    type.Field("batteryText", &FlashlightBattery::batteryText);
    type.Field("batteryFillImage", &FlashlightBattery::batteryFillImage);
    type.Field("maxBattery", &FlashlightBattery::maxBattery);
    type.Field("batteryDrainRate", &FlashlightBattery::batteryDrainRate);
    type.Field("initialBatteryPercent", &FlashlightBattery::initialBatteryPercent);
    type.Operation("Recharge", &FlashlightBattery::Recharge);
}

namespace {

// Halves go to the even neighbour (12.5 -> 12, 13.5 -> 14).
long RoundHalfEven(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) return static_cast<long>(lower);
    if (diff > 0.5) return static_cast<long>(lower) + 1;
    // Only an exact half gets here: a fraction of 0.125 gives 12.5 and shows 12, while 0.375 gives
    // 37.5 and shows 38.
    const long l = static_cast<long>(lower);
    return l % 2 == 0 ? l : l + 1;
}

}  // namespace

std::string BatteryText(float p) {
    return "Pil: " + std::to_string(RoundHalfEven(static_cast<double>(p) * 100.0)) + "%";
}

void FlashlightBattery::Start() {
    if (!flashlight) Log::Warning("[FlashlightBattery] no flashlight set; the battery drains nothing");
    // Percentages outside 0 to 100 are clamped, so 150 starts with a full battery.
    currentBattery = maxBattery * std::clamp(initialBatteryPercent / 100.0f, 0.0f, 1.0f);
    RefreshUI();
}

void FlashlightBattery::Update() {
    FlashlightController* light = flashlight.Get();
    if (!light || !light->IsOn()) return;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    currentBattery =
        std::clamp(currentBattery - batteryDrainRate * Time::deltaTime(), 0.0f, std::max(maxBattery, 0.0f));
    // ForceOff clears IsOn, so the next Update returns early and the click isn't repeated. A light
    // switched on with no charge goes off again here.
    if (currentBattery <= 0) light->ForceOff();
    RefreshUI();
}

void FlashlightBattery::Recharge(float amount) {
    currentBattery = std::clamp(currentBattery + amount, 0.0f, std::max(maxBattery, 0.0f));
    RefreshUI();
}

float FlashlightBattery::BatteryPercent() const {
    return maxBattery > 0 ? currentBattery / maxBattery : 0.0f;
}

void FlashlightBattery::RefreshUI() {
    const float p = BatteryPercent();
    if (Slider* slider = batterySlider.Get()) slider->SetValue(p);
    if (Text* text = batteryText.Get()) text->text = BatteryText(p);
    // Exactly half, such as 50 of 100, already shows red.
    if (Image* fill = fillImage.Get()) fill->color = p > 0.5f ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1);
    if (Image* fill = batteryFillImage.Get()) fill->fillAmount = p;
}
