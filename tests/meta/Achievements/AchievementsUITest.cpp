// The achievement list built from the service and the real row prefab: rows, texts, filter,
// claims paying into the wallet, and the empty states.
#include "meta/Achievements/AchievementsUI.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/Achievements/AchievementManager.h"
#include "meta/Achievements/AchievementUIItem.h"
#include "meta/Achievements/AchievementsEvents.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Builds the service and the list separately, so a test can leave the service out, report progress
// before the list exists, or change the definitions afterwards. When rows are expected at once,
// call Service() before List().
class AchievementListTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // The object stays inactive while the component is added, so the configs are in place before
    // activation runs the component's startup. Passing no configs still gives a filled list: the
    // row test below counts 20 achievements after a bare Service().
    AchievementManager* Service(std::vector<AchievementConfig> configs = {}) {
        GameObject* go = GameObject::Create("AchievementManager");
        go->SetActive(false);
        auto* m = go->AddComponent<AchievementManager>();
        m->configs = std::move(configs);
        go->SetActive(true);
        return m;
    }
    // Uses the same inactive-then-active order, because activation is the moment the list checks
    // its references, builds rows and picks a label. Parent, prefab, filter and both labels must
    // therefore be set before the last SetActive. The rows come from the real prefab, so a broken
    // prefab reference shows up here too.
    AchievementsUI* List(bool onlyActive = false) {
        RectTransform* rt = MakeRect("List", *canvas, {0, 0}, {800, 600});
        rt->gameObject().SetActive(false);
        auto* ui = Add<AchievementsUI>(rt);
        ui->listParent = &MakeRect("Content", *rt, {0, 0}, {700, 0})->transform();
        ui->itemPrefab = AssetRef<Prefab>::Load("Prefabs/AchievementItem");
        ui->showOnlyActive = onlyActive;
        empty = &MakeRect("Empty", *rt)->gameObject();
        missing = &MakeRect("Missing", *rt)->gameObject();
        ui->noItemsLabel = empty;
        ui->managerMissingLabel = missing;
        rt->gameObject().SetActive(true);
        return ui;
    }

    // Set by SetUp, while the two labels below stay null until List() has run; a test that builds
    // its own list must not read them.
    Canvas* canvas = nullptr;
    GameObject* empty = nullptr;
    GameObject* missing = nullptr;
};

TEST_F(AchievementListTest, WithoutTheServiceOnlyTheMissingLabelShows) {
    // Capture starts before the list is built, since the message is logged during activation.
    LogCapture log;
    AchievementsUI* ui = List();
    EXPECT_TRUE(missing->activeSelf());
    EXPECT_FALSE(empty->activeSelf());
    EXPECT_EQ(ui->ItemCount(), 0u);
    // Stops the test here when nothing was logged, because the next check indexes the first line.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(
        log.Lines()[0].text,
        "[AchievementsUI] AchievementManager.Instance bulunamadı. Sahnene bir AchievementManager ekle ve "
        "'configs' listesini doldur.");
}

TEST_F(AchievementListTest, OneRowPerAchievementWithItsTexts) {
    Service();
    // The session is reported before the list exists, so the rows must read stored progress when
    // they are built instead of relying on a later change. One session completes PLAY_1 at 1/1 and
    // leaves PLAY_5 at 1/5, a bar of 0.2.
    AchievementsEvents::SessionStarted();
    LogCapture log;
    AchievementsUI* ui = List();
    EXPECT_EQ(ui->ItemCount(), 20u);
    EXPECT_FALSE(missing->activeSelf());
    EXPECT_FALSE(empty->activeSelf());
    AchievementUIItem* play = ui->ItemFor("PLAY_1");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->titleText->text, "İlk Oturum");
    EXPECT_EQ(play->descText->text, "Oyuna 1 kez gir.");
    EXPECT_EQ(play->rewardText->text, "Reward: +10 Coin");
    EXPECT_EQ(play->progressText->text, "1/1");
    EXPECT_FLOAT_EQ(play->progressBar->value, 1.0f);
    EXPECT_TRUE(play->doneTick->activeSelf());
    EXPECT_EQ(play->claimButtonLabel->text, "Al");
    EXPECT_TRUE(play->claimButton->interactable);
    AchievementUIItem* five = ui->ItemFor("PLAY_5");
    EXPECT_EQ(five->progressText->text, "1/5");
    EXPECT_FLOAT_EQ(five->progressBar->value, 0.2f);
    EXPECT_FALSE(five->doneTick->activeSelf());
    EXPECT_EQ(five->claimButtonLabel->text, "Kilitli");
    EXPECT_FALSE(five->claimButton->interactable);
    // Rows must be direct children of listParent, not of the list object itself.
    EXPECT_EQ(&play->transform().parent()->gameObject(), &ui->listParent->gameObject());
    // The summary is expected as the last line logged while building, so a new message after it
    // would fail this check.
    EXPECT_EQ(log.Lines().back().text, "[AchievementsUI] Configs=20  Visible=20  Filter=All");
}

TEST_F(AchievementListTest, ProgressIsRoundedDownAndTheGoalIsAtLeastOne) {
    // The first goal is 10 minutes with no reward, and the second has a goal of 0, which the row
    // must treat as 1.
    Service({{"MIN", "Dakika", "d", 10, 0, AchievementType::CumulativeMinutes, DifficultyMode::Vurlo},
             {"ZERO", "Sıfır", "d", 0, 5, AchievementType::Sessions, DifficultyMode::Vurlo}});
    // 7.9 minutes is 474 seconds. The text drops the fraction and reads 7/10, while the bar keeps
    // it at 0.79, so the two are deliberately not equal.
    AchievementsEvents::RunEnded(false, DifficultyMode::Normal, 7.9f * 60);
    AchievementsUI* ui = List();
    AchievementUIItem* minutes = ui->ItemFor("MIN");
    EXPECT_EQ(minutes->progressText->text, "7/10");
    EXPECT_NEAR(minutes->progressBar->value, 0.79f, 1e-4f);
    // A reward of 0 is written as a dash instead of +0 Coin.
    EXPECT_EQ(minutes->rewardText->text, "Reward: -");
    AchievementUIItem* zero = ui->ItemFor("ZERO");
    EXPECT_EQ(zero->progressText->text, "0/1");
    // The list is already enabled here, so the row has to change within this call; no frame is
    // stepped. Reaching the raised goal of 1 also turns the tick on.
    AchievementsEvents::SessionStarted();
    EXPECT_EQ(zero->progressText->text, "1/1") << "the list follows progress";
    EXPECT_TRUE(zero->doneTick->activeSelf());
}

TEST_F(AchievementListTest, PressingClaimPaysIntoTheWalletAndLocksTheRow) {
    // The claim pays into this wallet, so it has to exist before the button is pressed.
    CoinWallet* wallet = GameObject::Create("Wallet")->AddComponent<CoinWallet>();
    Service();
    AchievementsEvents::SessionStarted();
    AchievementsUI* ui = List();
    Step();
    AchievementUIItem* play = ui->ItemFor("PLAY_1");
    play->claimButton->Press();
    EXPECT_EQ(wallet->Coins(), 10);
    EXPECT_EQ(play->claimButtonLabel->text, "Alındı");
    EXPECT_FALSE(play->claimButton->interactable);
    EXPECT_TRUE(play->gameObject().activeSelf()) << "no filter: claimed rows stay";
    // A second press on the claimed row must not pay again: the balance stays at 10.
    play->claimButton->Press();
    EXPECT_EQ(wallet->Coins(), 10);
}

TEST_F(AchievementListTest, TheFilterHidesClaimedRowsButKeepsClaimableOnes) {
    GameObject::Create("Wallet")->AddComponent<CoinWallet>();
    Service({{"A", "a", "", 1, 5, AchievementType::Sessions, DifficultyMode::Vurlo},
             {"B", "b", "", 1, 5, AchievementType::Sessions, DifficultyMode::Vurlo}});
    AchievementsEvents::SessionStarted();
    // Passing true turns on showOnlyActive. One session meets both goals, so both rows start out
    // claimable and visible.
    AchievementsUI* ui = List(true);
    AchievementUIItem* a = ui->ItemFor("A");
    AchievementUIItem* b = ui->ItemFor("B");
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(b->claimButtonLabel->text, "Al");
    // Calls the row's handler directly instead of going through the button. The row must disappear
    // inside this call, before any frame runs, and the empty label stays off while B is still
    // visible.
    a->OnClickClaim();
    EXPECT_FALSE(a->gameObject().activeSelf()) << "gone right after its claim";
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FALSE(empty->activeSelf());
    b->OnClickClaim();
    EXPECT_TRUE(empty->activeSelf()) << "nothing left to show";
}

TEST_F(AchievementListTest, ADisabledListStopsFollowingAndLaterDefinitionsGetRows) {
    AchievementManager* m = Service({{"A", "a", "", 3, 0, AchievementType::Sessions, DifficultyMode::Vurlo}});
    AchievementsUI* ui = List();
    ui->SetEnabled(false);
    // The service counts this session although the list is disabled, so the row keeps its old 0/3
    // until the list is enabled again.
    AchievementsEvents::SessionStarted();
    EXPECT_EQ(ui->ItemFor("A")->progressText->text, "0/3");
    // The definition is pushed straight into the manager's vector. Enabling the list is what
    // brings it in: A catches up to 1/3 and B gets its own row, without a second row for A.
    m->configs.push_back({"B", "b", "", 1, 0, AchievementType::Sessions, DifficultyMode::Vurlo});
    ui->SetEnabled(true);
    EXPECT_EQ(ui->ItemFor("A")->progressText->text, "1/3");
    ASSERT_NE(ui->ItemFor("B"), nullptr);
    EXPECT_EQ(ui->ItemCount(), 2u);
}

TEST_F(AchievementListTest, MissingParentOrTemplateIsAnErrorAndMakesNoRows) {
    // The service is present so that the missing manager message cannot be the one logged; the
    // cause left is the unset parent and prefab.
    Service();
    RectTransform* rt = MakeRect("List", *canvas);
    rt->gameObject().SetActive(false);
    auto* ui = Add<AchievementsUI>(rt);
    // Starting the capture after Service() keeps earlier log lines out of the exact count of one.
    LogCapture log;
    rt->gameObject().SetActive(true);
    EXPECT_EQ(ui->ItemCount(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "[AchievementsUI] listParent veya itemPrefab atanmamış!");
}

}  // namespace
