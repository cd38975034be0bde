// UpgradeUISection: one row of the upgrade shop. It shows its track's name, level out of ten as text
// and pips, the price of the next level (or "MAX"), the player's coins, and a buy button that buys
// the next level with wallet coins; short of coins it shows the funds toast instead. It mirrors the
// upgrade levels and the wallet while enabled and keeps no state of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "player/Player/UpgradeType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class InsufficientFundsPromptUI;

class UpgradeUISection : public engine::Behaviour {
public:
    UpgradeType type = UpgradeType::Speed;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Button> buyButton;
    std::vector<engine::Ref<engine::Image>> greenPips;
    // Sound keys kept with the row for the screen's own buttons; the row itself plays nothing.
    std::string buySfxKey = "ui_buy";
    std::string errorSfxKey = "ui_error";
    engine::Ref<InsufficientFundsPromptUI> insufficientPrompt;
    std::string insufficientMsg = "Yetersiz bakiye!";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Refresh();
    void OnBuyClicked();

    // The row's title for a track ("Hız", "Görünmezlik", "Sessizlik").
    static std::string TitleOf(UpgradeType type);

private:
    engine::Subscription upgradesChanged_;
    engine::Subscription coinsChanged_;
    engine::Subscription buyClicks_;
};
