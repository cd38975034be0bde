/*
 * Binds a label to the wallet's change event while enabled, directly or through a waiting task
 * that ends in the same Bind.
 */
#include "meta/CoinWallet/CoinWalletUIBinder.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"

using namespace engine;

ENGINE_COMPONENT(CoinWalletUIBinder) {
    type.Field("targetText", &CoinWalletUIBinder::targetText);
    type.Field("prefix", &CoinWalletUIBinder::prefix);
}

void CoinWalletUIBinder::OnEnable() {
    if (CoinWallet::Instance) {
        Bind();
    } else {
        StartTask(CoWaitForWallet());
    }
}

void CoinWalletUIBinder::OnDisable() {
    // Stops a wait still in progress, which would otherwise bind a disabled label.
    StopAllTasks();
    coinsChanged_.Reset();
}

Task CoinWalletUIBinder::CoWaitForWallet() {
    while (!CoinWallet::Instance)
        co_await NextFrame();
    Bind();
}

void CoinWalletUIBinder::Bind() {
    CoinWallet* wallet = CoinWallet::Instance.Get();
    if (!wallet) return;
    // Assigning replaces any earlier subscription; the Show that follows supplies the balance
    // already reached.
    coinsChanged_ = wallet->OnCoinsChanged.Subscribe([this](int32_t coins) { Show(coins); });
    Show(wallet->Coins());
}

void CoinWalletUIBinder::Show(int32_t coins) {
    if (Text* text = targetText.Get()) text->text = prefix + std::to_string(coins);
}
