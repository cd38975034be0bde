/*
 * Redraws the whole row from PlayerUpgrades and CoinWallet and passes a buy click on to
 * TryUpgrade. Change events, Start and a successful purchase all lead to Refresh, which reads
 * current values each time, so calling it again with nothing changed gives the same picture. The
 * two change subscriptions last from OnEnable to OnDisable, while the click listener is added once
 * in Start.
 */
#include "meta/Shop/UpgradeUISection.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/Shop/InsufficientFundsPromptUI.h"
#include "player/Player/PlayerUpgrades.h"

using namespace engine;

ENGINE_COMPONENT(UpgradeUISection) {
    // Scene files name the track "upgradeType": their "type" key names the component.
    type.Field("upgradeType", &UpgradeUISection::type);
    type.Field("titleText", &UpgradeUISection::titleText);
    type.Field("levelText", &UpgradeUISection::levelText);
    type.Field("costText", &UpgradeUISection::costText);
    type.Field("coinsText", &UpgradeUISection::coinsText);
    type.Field("buyButton", &UpgradeUISection::buyButton);
    type.Field("greenPips", &UpgradeUISection::greenPips);
    type.Field("buySfxKey", &UpgradeUISection::buySfxKey);
    type.Field("errorSfxKey", &UpgradeUISection::errorSfxKey);
    type.Field("insufficientPrompt", &UpgradeUISection::insufficientPrompt);
    type.Field("insufficientMsg", &UpgradeUISection::insufficientMsg);
    type.Operation("Refresh", &UpgradeUISection::Refresh);
    type.Operation("OnBuyClicked", &UpgradeUISection::OnBuyClicked);
}

// Any value other than Speed and Invisibility falls through to the last title, so a new track
// needs its own test here.
std::string UpgradeUISection::TitleOf(UpgradeType t) {
    if (t == UpgradeType::Speed) return "Hız";
    if (t == UpgradeType::Invisibility) return "Görünmezlik";
    return "Sessizlik";
}

// A singleton that is missing now gets no subscription until the next enable. The closing Refresh
// catches up on changes that happened while the row was disabled.
void UpgradeUISection::OnEnable() {
    if (PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get())
        upgradesChanged_ = upgrades->OnUpgradesChanged.Subscribe([this] { Refresh(); });
    if (CoinWallet* wallet = CoinWallet::Instance.Get())
        coinsChanged_ = wallet->OnCoinsChanged.Subscribe([this](int32_t) { Refresh(); });
    Refresh();
}

void UpgradeUISection::OnDisable() {
    upgradesChanged_.Reset();
    coinsChanged_.Reset();
}

void UpgradeUISection::Start() {
    if (Button* button = buyButton.Get())
        buyClicks_ = button->onClick.AddListener([this] { OnBuyClicked(); });
    // Repeated here in case PlayerUpgrades was not yet available in OnEnable, where Refresh would
    // have returned without drawing.
    Refresh();
}

void UpgradeUISection::Refresh() {
    const PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get();
    // Without upgrade data the row keeps whatever it showed before. A missing wallet is milder:
    // the coin text stays as it is and the buy button goes off.
    if (!upgrades) return;
    const CoinWallet* wallet = CoinWallet::Instance.Get();
    const int32_t level = upgrades->GetLevel(type);
    const int32_t price = upgrades->GetCost(type);

    if (Text* t = titleText.Get()) t->text = TitleOf(type);
    if (Text* t = levelText.Get()) t->text = Format("Seviye: {0}/{1}", level, PlayerUpgrades::MAX_LEVEL);
    if (Text* t = costText.Get()) t->text = level < PlayerUpgrades::MAX_LEVEL ? std::to_string(price) : "MAX";
    if (Text* t = coinsText.Get(); t && wallet) t->text = std::to_string(wallet->Coins());
    // Coins equal to the price are enough: at a price of 50, 50 coins enable the button and 49 do
    // not. At the top level it is off whatever the balance.
    if (Button* button = buyButton.Get())
        button->interactable = level <= PlayerUpgrades::MAX_LEVEL - 1 && wallet && wallet->Coins() >= price;
    // At level 3 the pips 0, 1 and 2 are on and the rest off. The index is cast to signed because
    // a negative level compared as size_t would turn into a huge number and light them all.
    for (size_t i = 0; i < greenPips.size(); ++i)
        if (Image* pip = greenPips[i].Get()) pip->SetEnabled(static_cast<int32_t>(i) < level);
}

void UpgradeUISection::OnBuyClicked() {
    PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get();
    const CoinWallet* wallet = CoinWallet::Instance.Get();
    if (!upgrades || !wallet) return;
    const int32_t level = upgrades->GetLevel(type);
    const int32_t price = upgrades->GetCost(type);
    if (level > PlayerUpgrades::MAX_LEVEL - 1) return;
    if (wallet->Coins() < price) {
        if (InsufficientFundsPromptUI* prompt = insufficientPrompt.Get()) prompt->Show(insufficientMsg);
        return;
    }
    int32_t newLevel = 0, spent = 0;
    // The wallet is read-only in this method, so no coins are taken here. The two output values
    // are not used, since Refresh reads level and price again.
    if (upgrades->TryUpgrade(type, newLevel, spent)) Refresh();
}
