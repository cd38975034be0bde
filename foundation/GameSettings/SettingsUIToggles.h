// SettingsUIToggles: three exclusive toggles (low, medium, high) choosing the graphics quality
// level. A toggle switched on applies and stores its level; the toggles show the stored level
// (or the current one) each time they are enabled. Every index is clamped to the levels there
// are, so a toggle naming a level the device lacks picks the nearest one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

class SettingsUIToggles : public engine::Behaviour {
public:
    engine::Ref<engine::ToggleGroup> qualityGroup;
    engine::Ref<engine::Toggle> lowToggle;
    engine::Ref<engine::Toggle> mediumToggle;
    engine::Ref<engine::Toggle> highToggle;
    int lowIndex = 0;
    int mediumIndex = 1;
    int highIndex = 2;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLowChanged(bool on);
    void OnMediumChanged(bool on);
    void OnHighChanged(bool on);
    // Switches to the level (clamped), stores it, saves and shows it on the toggles.
    void ApplyQuality(int index);
    // Each toggle is on exactly when its (clamped) index is `index` (clamped); raises the toggles'
    // events only when `invoke`.
    void ApplyTogglesFromIndex(int index, bool invoke);

private:
    engine::Subscription low_, medium_, high_;
};
