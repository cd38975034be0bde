/*
 * Keeps the balance in memory and sends every change through Save, which stores it and then
 * notifies listeners. Awake must load the balance before other code reads or changes it. The
 * wallet's own label is just another listener of the same event.
 */
#include "meta/CoinWallet/CoinWallet.h"

#include <limits>

#include "engine/core/DevTools.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/input/KeyCodeField.h"
#include "engine/ui/Text.h"

using namespace engine;

Ref<CoinWallet> CoinWallet::Instance;

ENGINE_COMPONENT(CoinWallet) {
    type.Field("startCoins", &CoinWallet::startCoins);
    type.Field("enableDevHotkeys", &CoinWallet::enableDevHotkeys);
    type.Field("addCoinsKey", &CoinWallet::addCoinsKey);
    type.Field("devAddAmount", &CoinWallet::devAddAmount);
    type.Field("coinText", &CoinWallet::coinText);
    type.Field("prefix", &CoinWallet::prefix);
}

int32_t CoinWallet::SaturatingAdd(int32_t balance, int32_t amount) {
    // Summed in 64 bits so the overflow can be seen: 2147483000 + 1000 gives 2147484000, which is
    // cut to 2147483647.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

void CoinWallet::Awake() {
    if (CoinWallet* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());
    // startCoins applies only while no balance is stored under the key.
    coins_ = Prefs::GetInt(KEY, startCoins);
    if (coins_ < 0) {
        Log::Warning("[CoinWallet] stored balance " + std::to_string(coins_) + " is negative; read as 0");
        coins_ = 0;
    }
    OnCoinsChanged.Raise(coins_);
}

void CoinWallet::OnEnable() {
    CoinWallet* wallet = Instance.Get();
    if (!wallet) return;
    labelUpdates_ = wallet->OnCoinsChanged.Subscribe([this](int32_t coins) { ShowLabel(coins); });
    // The event reports changes only, so the current balance is written once by hand.
    ShowLabel(wallet->Coins());
}

void CoinWallet::OnDisable() {
    labelUpdates_.Reset();
}

void CoinWallet::ShowLabel(int32_t coins) {
    if (Text* text = coinText.Get()) text->text = prefix + std::to_string(coins);
}

void CoinWallet::Update() {
    // The developer key: inert in builds without GAME_DEV_TOOLS, whatever the scene says.
    if (kDevTools && enableDevHotkeys && Input::GetKeyDown(addCoinsKey) && devAddAmount > 0) {
        coins_ = SaturatingAdd(coins_, devAddAmount);
        Save();
    }
}

void CoinWallet::Save() {
    Prefs::SetInt(KEY, coins_);
    Prefs::Save();
    // Raised after storing, so a listener that reads the preference sees the same balance.
    OnCoinsChanged.Raise(coins_);
}

void CoinWallet::Add(int32_t amount) {
    if (amount <= 0) return;
    coins_ = SaturatingAdd(coins_, amount);
    Save();
}

bool CoinWallet::Spend(int32_t amount) {
    if (amount <= 0) return true;
    // Checked before subtracting, so the balance cannot drop below zero: with 50 coins, spending
    // 30 leaves 20, and another 30 is refused unchanged.
    if (coins_ < amount) return false;
    coins_ -= amount;
    Save();
    return true;
}
