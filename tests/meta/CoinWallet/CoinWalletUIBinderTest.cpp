/*
 * Checks two ways of showing the balance: a separate binder that writes into a text, and the
 * wallet's own label. A binder enabled after the wallet shows the balance at once; one enabled
 * earlier waits across frames until a wallet appears. Both follow changes while enabled and stop
 * when disabled.
 */
#include "meta/CoinWallet/CoinWalletUIBinder.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class WalletLabel : public testsupport::EngineTest {
protected:
    Text* MakeText(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        RectTransform::Of(*go);
        return go->AddComponent<Text>();
    }
    // Target and prefix are set before activation, since enabling the binder may write the text
    // immediately.
    CoinWalletUIBinder* MakeBinder(Text* text, const std::string& prefix) {
        GameObject* go = GameObject::Create("CoinLabel");
        go->SetActive(false);
        auto* binder = go->AddComponent<CoinWalletUIBinder>();
        binder->targetText = text;
        binder->prefix = prefix;
        go->SetActive(true);
        return binder;
    }
    // Without a label the wallet shows nothing itself, which leaves the binder as the sole writer
    // in those tests.
    CoinWallet* MakeWallet(Text* ownLabel = nullptr) {
        GameObject* go = GameObject::Create("Wallet");
        go->SetActive(false);
        auto* w = go->AddComponent<CoinWallet>();
        w->coinText = ownLabel;
        w->prefix = "Wallet: ";
        go->SetActive(true);
        return w;
    }
};

TEST_F(WalletLabel, ShowsTheBalanceAtOnceAndFollowsEveryChange) {
    Prefs::SetInt(CoinWallet::KEY, 120);
    CoinWallet* wallet = MakeWallet();
    Text* text = MakeText("Coins");
    MakeBinder(text, "Coins: ");
    EXPECT_EQ(text->text, "Coins: 120");
    // No frame is stepped between change and check, so the text must be updated inside Add and
    // Spend.
    wallet->Add(30);
    EXPECT_EQ(text->text, "Coins: 150");
    EXPECT_TRUE(wallet->Spend(150));
    EXPECT_EQ(text->text, "Coins: 0");
}

TEST_F(WalletLabel, EnabledBeforeTheWalletItShowsTheBalanceWithinOneFrameOfIt) {
    Text* text = MakeText("Coins");
    text->text = "";
    MakeBinder(text, "");
    Step(5);
    EXPECT_EQ(text->text, "") << "nothing to show yet";
    Prefs::SetInt(CoinWallet::KEY, 7);
    CoinWallet* wallet = MakeWallet();
    // Creating the wallet does not update the label by itself; the waiting binder notices it on
    // the next frame. From then on changes arrive directly, as 7 + 3 = 10 shows without a step.
    EXPECT_EQ(text->text, "");
    Step();
    EXPECT_EQ(text->text, "7");
    wallet->Add(3);
    EXPECT_EQ(text->text, "10");
}

TEST_F(WalletLabel, DisabledLabelStopsFollowingAndStopsWaiting) {
    Text* text = MakeText("Coins");
    CoinWalletUIBinder* binder = MakeBinder(text, "");
    binder->SetEnabled(false);
    // Disabling must end the waiting task too, otherwise a wallet created later would still fill
    // the label.
    EXPECT_EQ(binder->RunningTaskCount(), 0u);
    CoinWallet* wallet = MakeWallet();
    Step(2);
    EXPECT_EQ(text->text, "");
    // A wallet exists by now, so enabling writes its balance of 0 without waiting a frame.
    binder->SetEnabled(true);
    EXPECT_EQ(text->text, "0");
    binder->SetEnabled(false);
    wallet->Add(5);
    EXPECT_EQ(text->text, "0");
}

TEST_F(WalletLabel, TheWalletsOwnLabelShowsPrefixAndBalanceWhileEnabled) {
    Text* own = MakeText("WalletText");
    Prefs::SetInt(CoinWallet::KEY, 42);
    CoinWallet* wallet = MakeWallet(own);
    EXPECT_EQ(own->text, "Wallet: 42");
    // The negative add is ignored, so 42 + 8 gives 50, not 49.
    wallet->Add(-1);
    wallet->Add(8);
    EXPECT_EQ(own->text, "Wallet: 50");
    wallet->SetEnabled(false);
    // A disabled wallet still counts coins and only its label stands still; enabling it redraws
    // the label with 51.
    wallet->Add(1);
    EXPECT_EQ(own->text, "Wallet: 50");
    wallet->SetEnabled(true);
    EXPECT_EQ(own->text, "Wallet: 51");
}

}  // namespace
