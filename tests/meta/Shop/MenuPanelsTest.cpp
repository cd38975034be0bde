// The main menu as the player meets it: its SHOP and ACHIEVEMENTS buttons open the shop rows and
// the achievement list over the real services.
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Core.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Achievements/AchievementUIItem.h"
#include "meta/Achievements/AchievementsUI.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/Shop/UpgradeUISection.h"
#include "player/Player/PlayerUpgrades.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Loads the shipped main menu in a 1280 by 720 window, so these tests also break when a button is
// renamed in the scene or a reference there is lost.
class MenuPanelsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        // The game's own menu, not the test content's small stand-in of the same name.
        Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        // Assets already cached from the previous roots would otherwise be served in place of the
        // game's own.
        Assets::ClearCache();
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
        Step(3);
    }
    // A failed ASSERT here leaves only this helper, not the calling test. After the press, 30
    // frames give the panel time to open.
    void PressButton(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_NE(go->GetComponent<Button>(), nullptr);
        go->GetComponent<Button>()->Press();
        Step(30);
    }
};

TEST_F(MenuPanelsTest, TheShopShowsTheThreeTracksAndBuysWithWalletCoins) {
    ASSERT_NE(CoinWallet::Instance.Get(), nullptr);
    // 60 coins cover one first level at 50 and leave 10, so a single purchase must switch off the
    // buttons of all three tracks.
    CoinWallet::Instance->Add(60);
    PressButton("shopButton");
    std::vector<UpgradeUISection*> rows = FindObjectsOfType<UpgradeUISection>();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> titles;
    for (UpgradeUISection* row : rows) {
        titles.push_back(row->titleText->text);
        EXPECT_EQ(row->levelText->text, "Seviye: 0/10");
        EXPECT_EQ(row->costText->text, "50");
        EXPECT_EQ(row->greenPips.size(), 10u);
        EXPECT_TRUE(row->buyButton->interactable);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Hız", "Görünmezlik", "Sessizlik"}));
    // Relies on the row order checked just above: index 1 is the invisibility track.
    rows[1]->buyButton->Press();
    EXPECT_EQ(PlayerUpgrades::Instance->invisLevel, 1);
    EXPECT_EQ(CoinWallet::Instance->Coins(), 10);
    for (UpgradeUISection* row : rows)
        EXPECT_FALSE(row->buyButton->interactable) << "10 coins buy nothing";
    EXPECT_EQ(rows[0]->coinsText->text, "10");
}

TEST_F(MenuPanelsTest, TheAchievementListShowsEveryAchievementAndClaimsPay) {
    PressButton("achievementsButton");
    AchievementsUI* list = FindObjectOfType<AchievementsUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemCount(), 20u);
    AchievementUIItem* first = list->ItemFor("PLAY_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->claimButtonLabel->text, "Al") << "the menu's own start counted a session";
    // Compares with the balance before the claim, since this test does not set the wallet itself.
    // PLAY_1 can be claimed straight away because loading the menu already counted a session.
    const int32_t before = CoinWallet::Instance->Coins();
    first->claimButton->Press();
    EXPECT_EQ(CoinWallet::Instance->Coins(), before + 10);
    EXPECT_EQ(first->claimButtonLabel->text, "Alındı");
}

}  // namespace
