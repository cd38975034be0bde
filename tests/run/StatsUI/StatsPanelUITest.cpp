/*
 * Checks the figures and texts of the statistics screen and what its developer buttons do to the
 * wallet and the scores. Two plain tests cover percentages and play times alone. The fixture then
 * sets up a wallet, a StatsManager and the panel prefab, and its tests change the game's state,
 * activate the panel or call a click handler, and compare the labels.
 */
#include "run/StatsUI/StatsPanelUI.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/DevTools.h"
#include "engine/core/Prefab.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "run/Stats/StatsManager.h"
#include "run/StatsUI/StatsDevUI.h"
#include "run/StatsUI/StatsFormat.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(StatsFigures, SuccessRatesRoundHalvesToEven) {
    struct Case {
        int32_t wins, sessions, percent;
    };
    // 3 of 8 is 37.5 and goes up to the even 38; 1 of 8 is 12.5 and goes down to 12. No sessions
    // gives 0, not a division by zero.
    for (const Case& c : {Case{3, 8, 38}, Case{1, 8, 12}, Case{0, 0, 0}, Case{5, 5, 100}, Case{2, 3, 67}})
        EXPECT_EQ(SuccessPercent(c.wins, c.sessions), c.percent) << c.wins << " of " << c.sessions;
}

TEST(StatsFigures, PlayTimesTruncateTheirParts) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours appear only when there are some and never turn into days: 90061 s is 25 x 3600 + 61,
    // so 25:01:01. A negative time reads as 0:00.
    for (const Case& c : {Case{0.4, "0:00"}, Case{59.9, "0:59"}, Case{3725, "1:02:05"}, Case{600, "10:00"},
                          Case{-3, "0:00"}, Case{90061, "25:01:01"}})
        EXPECT_EQ(StatsPanelUI::FormatTime(c.seconds), c.text) << c.seconds;
}

class StatsScreen : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wallet = GameObject::Create("Wallet")->AddComponent<CoinWallet>();
        stats = GameObject::Create("Stats")->AddComponent<StatsManager>();
        panelRoot = Instantiate(*AssetRef<Prefab>::Load("Prefabs/StatsPanel"));
        // After a fatal failure in SetUp gtest skips the test body, so the tests never use a panel
        // that failed to load.
        ASSERT_NE(panelRoot, nullptr);
        panel = panelRoot->GetComponentInChildren<StatsPanelUI>(true);
        dev = panelRoot->GetComponentInChildren<StatsDevUI>(true);
    }
    CoinWallet* wallet = nullptr;
    StatsManager* stats = nullptr;
    GameObject* panelRoot = nullptr;
    StatsPanelUI* panel = nullptr;
    StatsDevUI* dev = nullptr;
};

TEST_F(StatsScreen, OpeningThePanelFillsEveryModeRow) {
    // No frame is stepped, which gives the 0:00 below, and one win in one session gives 100%. The
    // run closes before the panel is activated, because activation is what fills the rows.
    stats->BeginRun(DifficultyMode::Vurlo);
    stats->AddGold(4);
    stats->EndRun(true);
    panelRoot->SetActive(true);
    ASSERT_EQ(panel->rows.size(), 6u);
    EXPECT_EQ(panel->toplamAltinText->text, "OYUNCU TOPLADIĞI ALTIN SAYISI : 4");
    const StatsPanelUI::ModeRow* vurlo = nullptr;
    for (const auto& r : panel->rows)
        if (r.mode == DifficultyMode::Vurlo) vurlo = &r;
    ASSERT_NE(vurlo, nullptr);
    const ModeStats s = stats->GetModeStats(DifficultyMode::Vurlo);
    EXPECT_EQ(vurlo->puanText->text, "OYUNCU Vurlo MOD PUANI : " + std::to_string(s.totalScore));
    EXPECT_EQ(vurlo->sureText->text, "OYUNCU Vurlo MOD OYNAMA SÜRESİ : 0:00");
    EXPECT_EQ(vurlo->basariText->text, "OYUNCU Vurlo MOD BAŞARI ORANI : 100%");
    EXPECT_EQ(panel->genelPuanText->text,
              "OYUNCUNUN GENEL PUANI : " + std::to_string(stats->GetOverallScore()));
}

TEST_F(StatsScreen, TheDeveloperPanelConvertsTheWholeBalanceAndRefusesAWordAsAScore) {
    panelRoot->SetActive(true);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->gameObject().activeSelf(), kDevTools) << "a developer tool only";
    if (!kDevTools) return;
    wallet->Add(7);
    dev->OnClick_RedeemCoinsToScore_CurrentMode();
    EXPECT_EQ(dev->feedbackText->text, "Cüzdandaki 7 coin puana çevrildi: +70 puan (mod: Kolay).");
    EXPECT_EQ(dev->walletText->text, "Cüzdan: 0");
    dev->OnClick_RedeemCoinsToScore_CurrentMode();
    EXPECT_EQ(dev->feedbackText->text, "Çevrilecek coin yok.");
    const int32_t before = stats->GetOverallScore();
    // Text that is no number counts as 0, so the scores stay as they were.
    dev->testScoreInput->text = "abc";
    dev->OnClick_AddTestScores_AllModes();
    EXPECT_EQ(dev->feedbackText->text, "Tüm modlara +0 test puanı eklendi.");
    EXPECT_EQ(stats->GetOverallScore(), before);
    dev->coinsCollectField->text = "";
    dev->OnClickCollectCoins();
    EXPECT_EQ(wallet->Coins(), 1) << "a missing amount adds one coin";
    // Five are asked for with one coin in the wallet. This handler refuses, where
    // RedeemWalletCoinsToScore would convert what there is.
    dev->coinsConvertField->text = "5";
    LogCapture log;
    dev->OnClickConvertCoins();
    EXPECT_TRUE(log.Contains("[DEV] Not enough coins to convert."));
}

}  // namespace
