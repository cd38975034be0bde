// StatsDevUI: the developer panel beside the statistics: turns wallet coins into a mode's score,
// adds test scores to every mode, adds or spends coins and sends single achievement reports. A
// developer tool: in builds without GAME_DEV_TOOLS it switches its own object off and does nothing.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "run/DifficultMode/DifficultyMode.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class StatsPanelUI;

class StatsDevUI : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> redeemAmountInput;
    engine::Ref<engine::InputField> testScoreInput;
    engine::Ref<engine::Text> feedbackText;
    engine::Ref<engine::Text> walletText;
    engine::Ref<StatsPanelUI> statsPanel;
    std::string testOkMsg = "Tüm modlara +{0} test puanı eklendi.";
    bool useExplicitMode = true;
    DifficultyMode explicitMode = DifficultyMode::Kolay;
    engine::Ref<engine::InputField> coinsCollectField;
    engine::Ref<engine::InputField> coinsConvertField;

    void OnClick_RedeemCoinsToScore_CurrentMode();
    void OnClick_AddTestScores_AllModes();
    void OnClickCollectCoins();
    void OnClickConvertCoins();
    void OnClickInvis();
    void OnClickStun();
    void OnClickDayLoss();
    void OnClickEndRunWin();
    void OnClickEndRunFail();
    void SetMsg(const std::string& s);
    DifficultyMode ResolveTargetMode() const;

    void Awake() override;

private:
    static DifficultyMode CurrentModeOr(DifficultyMode fallback);
};
