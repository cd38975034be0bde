// SettingsMenu: the music and effects sliders (linear 0..1) of a settings screen, wired to the
// volume service (SettingsManager). They show the stored volumes each time the screen is enabled,
// apply the stored volumes at scene start, and from then on every slider change sets and stores
// its volume.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Slider;
}

class SettingsMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> sfxSlider;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription musicChanged_;
    engine::Subscription sfxChanged_;
};
