/*
 * Covers the coin balance from creation to restart: adding, spending, announcing, storing in
 * preferences and reading back. Activating a wallet reads the stored balance or falls back to its
 * start coins, and later changes go to listeners and to the store. The restart test runs whole
 * engines on one preferences file, while the others use the shared fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Core.h"
#include "engine/core/DevTools.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "support/EngineFixture.h"

using namespace engine;

class Wallet : public testsupport::EngineTest {
protected:
    // The wallet takes its balance on activation, so startCoins must be set while the object is
    // still inactive.
    CoinWallet* Create(int32_t start = 0) {
        GameObject* go = GameObject::Create("Wallet");
        go->SetActive(false);
        auto* w = go->AddComponent<CoinWallet>();
        w->startCoins = start;
        go->SetActive(true);
        return w;
    }
};

TEST_F(Wallet, AddAndSpendSequenceStoresAndAnnouncesEveryChange) {
    CoinWallet* w = Create(10);
    std::vector<int32_t> seen;
    Subscription s = w->OnCoinsChanged.Subscribe([&](int32_t c) { seen.push_back(c); });
    // The journal starts after creation, so it holds just the writes made below. From 10, adding 5
    // gives 15; adding 0 or -3 is ignored, spending 16 is refused, spending 0 succeeds without a
    // change, and spending 15 leaves 0. Two real changes give two events and two set-then-save
    // pairs.
    PrefsJournal journal;
    w->Add(5);
    w->Add(0);
    w->Add(-3);
    EXPECT_FALSE(w->Spend(16));
    EXPECT_TRUE(w->Spend(0));
    EXPECT_TRUE(w->Spend(15));
    EXPECT_EQ(w->Coins(), 0);
    EXPECT_EQ(seen, (std::vector<int32_t>{15, 0}));
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"set PLAYER_COINS", "save", "set PLAYER_COINS", "save"}));
    EXPECT_EQ(Prefs::GetInt("PLAYER_COINS"), 0);
}

TEST_F(Wallet, BalanceStopsAtTheLargestCountInsteadOfWrapping) {
    CoinWallet* w = Create(std::numeric_limits<int32_t>::max() - 1);
    // One below the limit plus 1000 would overflow a 32-bit count, so the balance stops at the
    // limit and can still be spent from.
    w->Add(1000);
    EXPECT_EQ(w->Coins(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(w->Spend(1));
    EXPECT_EQ(w->Coins(), std::numeric_limits<int32_t>::max() - 1);
}

// Repaired: the developer key worked in every build. It adds a thousand coins only where
// GAME_DEV_TOOLS is on (debug and asan); a release build ignores it, whatever the scene sets.
TEST_F(Wallet, DeveloperKeyAddsAThousandOnlyInBuildsWithDeveloperTools) {
    CoinWallet* w = Create();
    ASSERT_TRUE(w->enableDevHotkeys);
    PrefsJournal journal;
    Input::InjectKey(KeyCode::H, true);
    Step();
    const int32_t expected = kDevTools ? 1000 : 0;
    EXPECT_EQ(w->Coins(), expected);
    EXPECT_EQ(Prefs::GetInt("PLAYER_COINS", 0), expected);
    EXPECT_EQ(journal.SaveCount(), kDevTools ? 1 : 0);
    Step();
    EXPECT_EQ(w->Coins(), expected) << "only the frame the key goes down counts";
}

TEST_F(Wallet, SecondWalletRemovesItself) {
    CoinWallet* first = Create(3);
    // A Ref reads as false once its object is destroyed, where a raw pointer would dangle after
    // the step.
    Ref<GameObject> second = &Create(99)->gameObject();
    Step();
    EXPECT_EQ(CoinWallet::Instance.Get(), first);
    EXPECT_FALSE(second);
}

TEST(WalletRestart, StoredBalanceSurvivesARestartAndAFreshInstallStartsAtStartCoins) {
    // The process id keeps test runs in parallel processes from sharing a store.
    const auto dir = std::filesystem::temp_directory_path() / ("wallet-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    EngineOptions options;
    options.prefsFile = dir / "prefs.db";
    // Each call creates and destroys a full engine on the same file, which plays the part of a
    // restart.
    auto run = [&](int32_t start, auto&& body) {
        Engine engine(options);
        GameObject* go = GameObject::Create("Wallet");
        go->SetActive(false);
        auto* w = go->AddComponent<CoinWallet>();
        w->startCoins = start;
        go->SetActive(true);
        body(*w);
    };
    run(25, [](CoinWallet& w) {
        EXPECT_EQ(w.Coins(), 25);
        w.Add(17);
    });
    // The stored 25 + 17 = 42 wins over the start value of 25.
    run(25, [](CoinWallet& w) { EXPECT_EQ(w.Coins(), 42); });
    std::filesystem::remove_all(dir);
}

// Repaired: a negative stored balance (a hand-edited or damaged store) was shown and spent from.
TEST_F(Wallet, NegativeStoredBalanceReadsAsZeroWithALogLine) {
    // Written before the wallet exists, because the balance is read on activation. The stored
    // value, though negative, still counts as stored, so the 10 start coins are not used.
    Prefs::SetInt(CoinWallet::KEY, -250);
    LogCapture log;
    CoinWallet* w = Create(10);
    EXPECT_EQ(w->Coins(), 0);
    EXPECT_TRUE(log.Contains("[CoinWallet] stored balance -250 is negative; read as 0"));
    EXPECT_FALSE(w->Spend(1));
}
