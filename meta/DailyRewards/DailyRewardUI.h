// DailyRewardUI: the compact daily reward panel: the next reward's amount ("+50"), a claim button
// that works only while a claim is possible, and "Hazır" or the time left ("HH:MM:SS").
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DailyRewardUI : public engine::Behaviour {
public:
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> rewardText;

    void Refresh();
    void OnPressClaim();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription stateChanged_;
};
