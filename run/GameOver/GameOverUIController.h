// GameOverUIController: the panel every run ends on. `Show` fills the title, time, coins and points
// lines and adds the run's total once to the device's cumulative score; the two buttons play the
// level again or record the run (when it is still open) and go back to "MainMenu". When a second
// source fills the same panel (the statistics after the round score), the total it shows is the one
// the cumulative score keeps.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "run/GameOver/GameOverSummary.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class GameOverUIController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> timePointsText;
    engine::Ref<engine::Text> coinPointsText;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::Button> btnRestart;
    engine::Ref<engine::Button> btnMainMenu;
    engine::Ref<engine::Text> cumulativeText;

    void Show(const GameOverSummary& s);
    // "MM:SS" of the minutes (0-59) and whole seconds; hours are not shown.
    static std::string FormatTime(float seconds);
    void OnRestart();
    void OnMainMenu();
    bool AppliedThisRun() const { return appliedThisRun_; }

    void Awake() override;

private:
    void ApplyToCumulative(int32_t totalPoints);
    bool appliedThisRun_ = false;
    int64_t appliedAmount_ = 0;  // what this run added to the cumulative score
    engine::Subscription restartClick_, menuClick_;
};
