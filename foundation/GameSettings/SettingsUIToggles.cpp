/*
 * Turns three toggles into a choice of graphics quality level. A toggle that goes on calls
 * ApplyQuality, which clamps the index, switches the level, stores it and redraws all three
 * toggles without events, so the redraw does not start another change. The listeners live only
 * between OnEnable and OnDisable, and the preference is shared with SettingsManager through its
 * key.
 */
#include "foundation/GameSettings/SettingsUIToggles.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "foundation/GameSettings/SettingsManager.h"

using namespace engine;

ENGINE_COMPONENT(SettingsUIToggles) {
    type.Field("qualityGroup", &SettingsUIToggles::qualityGroup);
    type.Field("lowToggle", &SettingsUIToggles::lowToggle);
    type.Field("mediumToggle", &SettingsUIToggles::mediumToggle);
    type.Field("highToggle", &SettingsUIToggles::highToggle);
    type.Field("lowIndex", &SettingsUIToggles::lowIndex);
    type.Field("mediumIndex", &SettingsUIToggles::mediumIndex);
    type.Field("highIndex", &SettingsUIToggles::highIndex);
    type.Operation("OnLowChanged", &SettingsUIToggles::OnLowChanged);
    type.Operation("OnMediumChanged", &SettingsUIToggles::OnMediumChanged);
    type.Operation("OnHighChanged", &SettingsUIToggles::OnHighChanged);
    type.Operation("ApplyQuality", &SettingsUIToggles::ApplyQuality);
}

// Only joins the toggles to their group; the listeners come in OnEnable, so at this point no
// handler of this class can store a level.
void SettingsUIToggles::Awake() {
    ToggleGroup* group = qualityGroup.Get();
    for (Toggle* t : {lowToggle.Get(), mediumToggle.Get(), highToggle.Get()}) {
        if (t) t->SetGroup(group);
    }
}

void SettingsUIToggles::OnEnable() {
    if (Toggle* t = lowToggle.Get())
        low_ = t->onValueChanged.AddListener([this](bool on) { OnLowChanged(on); });
    if (Toggle* t = mediumToggle.Get())
        medium_ = t->onValueChanged.AddListener([this](bool on) { OnMediumChanged(on); });
    if (Toggle* t = highToggle.Get())
        high_ = t->onValueChanged.AddListener([this](bool on) { OnHighChanged(on); });
    // With nothing stored, the engine's current level is shown. This only sets the toggles; it
    // does not switch the quality level.
    ApplyTogglesFromIndex(Prefs::GetInt(SettingsManager::GRAPHICS_KEY, QualitySettings::GetQualityLevel()),
                          false);
}

void SettingsUIToggles::OnDisable() {
    low_.Reset();
    medium_.Reset();
    high_.Reset();
}

// When the choice moves from one toggle to another, the one going off also reports a change; only
// the one going on may set a level.
void SettingsUIToggles::OnLowChanged(bool on) {
    if (on) ApplyQuality(lowIndex);
}

void SettingsUIToggles::OnMediumChanged(bool on) {
    if (on) ApplyQuality(mediumIndex);
}

void SettingsUIToggles::OnHighChanged(bool on) {
    if (on) ApplyQuality(highIndex);
}

void SettingsUIToggles::ApplyQuality(int index) {
    const int level = SettingsManager::ClampQualityIndex(index);
    QualitySettings::SetQualityLevel(level, true);
    Prefs::SetInt(SettingsManager::GRAPHICS_KEY, level);
    Prefs::Save();
    ApplyTogglesFromIndex(level, false);
}

// The level is clamped but each toggle's own index is compared as it stands. With two levels (0
// and 1) and the default indices, choosing high asks for 2, which clamps to 1, so medium shows on
// and high goes off. With `invoke` the toggles' listeners can run ApplyQuality, whose own call
// passes false and so ends the chain.
void SettingsUIToggles::ApplyTogglesFromIndex(int index, bool invoke) {
    const int level = SettingsManager::ClampQualityIndex(index);
    const std::pair<Toggle*, int> toggles[] = {
        {lowToggle.Get(), lowIndex}, {mediumToggle.Get(), mediumIndex}, {highToggle.Get(), highIndex}};
    // Only a toggle whose own index is the level shows on: two indices that clamp to one level
    // would otherwise both show on.
    for (const auto& [toggle, own] : toggles) {
        if (!toggle) continue;
        const bool on = own == level;
        if (invoke) {
            toggle->SetIsOn(on);
        } else {
            toggle->SetIsOnWithoutNotify(on);
        }
    }
}
