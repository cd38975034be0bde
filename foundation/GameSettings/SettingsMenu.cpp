/*
 * Shows the stored volumes on two sliders and passes slider changes to SettingsManager. OnEnable
 * refreshes the sliders at each showing; Start sets them once more, applies the volumes, and only
 * then subscribes, so its own slider writes do not come back through these listeners. OnDestroy
 * ends the subscriptions.
 */
#include "foundation/GameSettings/SettingsMenu.h"

#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Slider.h"
#include "foundation/GameSettings/SettingsManager.h"

using namespace engine;

ENGINE_COMPONENT(SettingsMenu) {
    type.Field("musicSlider", &SettingsMenu::musicSlider);
    type.Field("sfxSlider", &SettingsMenu::sfxSlider);
}

namespace {
constexpr float kDefaultVolume = 0.75f;  // linear, before anything is stored
}

void SettingsMenu::OnEnable() {
    const SettingsManager* settings = SettingsManager::Instance.Get();
    if (!settings) return;
    if (Slider* s = musicSlider.Get()) s->SetValue(settings->GetSavedMusic01());
    if (Slider* s = sfxSlider.Get()) s->SetValue(settings->GetSavedSfx01());
}

void SettingsMenu::Start() {
    // Read from the store directly, so the sliders get a value even without the service.
    const float music = Prefs::GetFloat(SettingsManager::MUSIC_KEY, kDefaultVolume);
    const float sfx = Prefs::GetFloat(SettingsManager::SFX_KEY, kDefaultVolume);
    if (Slider* s = musicSlider.Get()) s->SetValue(music);
    if (Slider* s = sfxSlider.Get()) s->SetValue(sfx);
    if (SettingsManager* settings = SettingsManager::Instance.Get()) {
        // This also stores the value: with nothing saved yet, 0.75 is written under both keys.
        settings->SetMusicVolume(music);
        settings->SetSfxVolume(sfx);
    }
    // Without the service at this point the sliders stay unbound, as Start runs once.
    if (!SettingsManager::Instance) return;
    // The listeners look the service up at each change, so they outlive it harmlessly.
    if (Slider* s = musicSlider.Get()) {
        musicChanged_ = s->onValueChanged.AddListener([](float v) {
            if (SettingsManager* settings = SettingsManager::Instance.Get()) settings->SetMusicVolume(v);
        });
    }
    if (Slider* s = sfxSlider.Get()) {
        sfxChanged_ = s->onValueChanged.AddListener([](float v) {
            if (SettingsManager* settings = SettingsManager::Instance.Get()) settings->SetSfxVolume(v);
        });
    }
}

void SettingsMenu::OnDestroy() {
    musicChanged_.Reset();
    sfxChanged_.Reset();
}
