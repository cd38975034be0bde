// DailyModeGateUI: the status line of one mode button. Shows "Hazır" while the mode is available,
// "Kalan: HH:MM:SS" while it is locked and "Senkronize ediliyor..." until the network clock is
// ready, refreshing every `refreshInterval` seconds of real time while enabled; it can keep the
// button disabled while the mode is locked or the clock is not ready.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "run/DifficultMode/DifficultyMode.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DailyModeGateUI : public engine::Behaviour {
public:
    DifficultyMode mode = DifficultyMode::Vurlo;
    engine::Ref<engine::Button> targetButton;
    engine::Ref<engine::Text> statusText;
    engine::Color readyColor{0, 1, 0, 1};
    engine::Color lockedColor{1, 0, 0, 1};
    engine::Color syncingColor{1, 0.92156863f, 0.015686275f, 1};
    bool autoDisableButton = true;
    float refreshInterval = 0.25f;  // seconds of real time

    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task CoRefresh();
    engine::TaskHandle refreshing_;
};
