// The shop's upgrade rows against the real upgrade service and wallet, and its funds toast on real
// time.
#include "meta/Shop/UpgradeUISection.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/Shop/InsufficientFundsPromptUI.h"
#include "player/Player/PlayerUpgrades.h"
#include "support/CaseName.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Builds a shop by hand on a bare canvas: services, rows and toast are separate helpers, so a test
// can leave one out and see how the rest copes.
class ShopTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    void Services(int32_t coins, int32_t speedLevel) {
        // Coins and level are written to Prefs before the components exist, because the services
        // take their starting values from there.
        Prefs::SetInt(CoinWallet::KEY, coins);
        Prefs::SetInt(PlayerUpgrades::K_SPEED, speedLevel);
        GameObject* go = GameObject::Create("Services");
        upgrades = go->AddComponent<PlayerUpgrades>();
        wallet = go->AddComponent<CoinWallet>();
    }
    Text* MakeText(const std::string& name) { return Add<Text>(MakeRect(name, *canvas)); }
    // The CanvasGroup, text and close button are attached while the object is inactive, so the
    // prompt finds them all when it is activated.
    InsufficientFundsPromptUI* MakePrompt() {
        RectTransform* rt = MakeRect("Prompt", *canvas);
        rt->gameObject().SetActive(false);
        Add<CanvasGroup>(rt);
        promptText = Add<Text>(MakeRect("Message", *rt));
        closeButton = Add<Button>(MakeRect("Close", *rt, {200, 200}, {40, 40}));
        Add<Image>(RectTransform::Find(closeButton->gameObject()));
        auto* p = Add<InsufficientFundsPromptUI>(rt);
        p->messageText = promptText;
        p->closeButton = closeButton;
        rt->gameObject().SetActive(true);
        return p;
    }
    // Creates a fully wired row and steps one frame, so its first drawing is done on return.
    // Services must come first: a row made without them stays blank until it is refreshed.
    UpgradeUISection* MakeRow(UpgradeType type, InsufficientFundsPromptUI* prompt = nullptr) {
        RectTransform* rt = MakeRect("Row", *canvas, {0, 0}, {600, 100});
        rt->gameObject().SetActive(false);
        auto* row = Add<UpgradeUISection>(rt);
        row->type = type;
        row->titleText = MakeText("Title");
        row->levelText = MakeText("Level");
        row->costText = MakeText("Cost");
        row->coinsText = MakeText("Coins");
        RectTransform* buy = MakeRect("Buy", *rt, {0, -200}, {120, 60});
        Add<Image>(buy);
        row->buyButton = Add<Button>(buy);
        // One pip for each of the ten levels; a pip counts as shown when its image is enabled.
        for (int i = 0; i < 10; ++i) {
            auto* pip = Add<Image>(MakeRect("Pip" + std::to_string(i), *rt));
            row->greenPips.emplace_back(pip);
        }
        row->insufficientPrompt = prompt;
        rt->gameObject().SetActive(true);
        Step();
        return row;
    }
    static int ShownPips(const UpgradeUISection& row) {
        int n = 0;
        for (const auto& pip : row.greenPips)
            n += pip->enabled() ? 1 : 0;
        return n;
    }

    Canvas* canvas = nullptr;
    PlayerUpgrades* upgrades = nullptr;
    CoinWallet* wallet = nullptr;
    Text* promptText = nullptr;
    Button* closeButton = nullptr;
};

// One line of the table: the stored level and coins going in, and the texts and button state
// expected from them.
struct RowCase {
    std::string name;
    int32_t level;
    int32_t coins;
    std::string levelText;
    std::string cost;
    bool canBuy;
};

class ShopRow : public ShopTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ShopRow, ShowsLevelPipsPriceAndWhetherItCanBuy) {
    const RowCase& c = GetParam();
    // Comes before MakeRow so that the row finds both services on its first drawing.
    Services(c.coins, c.level);
    UpgradeUISection* row = MakeRow(UpgradeType::Speed);
    EXPECT_EQ(row->titleText->text, "Hız");
    EXPECT_EQ(row->levelText->text, c.levelText);
    EXPECT_EQ(row->costText->text, c.cost);
    EXPECT_EQ(row->coinsText->text, std::to_string(c.coins));
    EXPECT_EQ(ShownPips(*row), c.level);
    EXPECT_EQ(row->buyButton->interactable, c.canBuy);
}

// The prices fit 50 times 1.5 to the power of the level, rounded: level 3 gives 168.75, shown as
// 169, and level 9 gives about 1922. Holding exactly the price is enough to buy, and at level 10
// no amount of coins enables the button.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopRow,
    ::testing::Values(RowCase{"Fresh with no coins", 0, 0, "Seviye: 0/10", "50", false},
                      RowCase{"Fresh with exactly the price", 0, 50, "Seviye: 0/10", "50", true},
                      RowCase{"Level three short of coins", 3, 100, "Seviye: 3/10", "169", false},
                      RowCase{"Level nine rich", 9, 5000, "Seviye: 9/10", "1922", true},
                      RowCase{"Level ten rich", 10, 99999, "Seviye: 10/10", "MAX", false}),
    testsupport::CaseName());

TEST_F(ShopTest, EachTrackHasItsTitle) {
    EXPECT_EQ(UpgradeUISection::TitleOf(UpgradeType::Speed), "Hız");
    EXPECT_EQ(UpgradeUISection::TitleOf(UpgradeType::Invisibility), "Görünmezlik");
    EXPECT_EQ(UpgradeUISection::TitleOf(UpgradeType::Silence), "Sessizlik");
    // A value outside the enum falls through to the silence title instead of failing.
    EXPECT_EQ(UpgradeUISection::TitleOf(static_cast<UpgradeType>(7)), "Sessizlik");
}

// The first level costs 50, so 200 coins become 150 and the next price is 75. The second row is
// not pressed, yet its coin text changes, which shows that rows listen to the wallet and not just
// to their own button.
TEST_F(ShopTest, PressingBuySpendsCoinsRaisesTheLevelAndRedrawsEveryRow) {
    Services(200, 0);
    UpgradeUISection* speed = MakeRow(UpgradeType::Speed);
    UpgradeUISection* invis = MakeRow(UpgradeType::Invisibility);
    speed->buyButton->Press();
    EXPECT_EQ(upgrades->speedLevel, 1);
    EXPECT_EQ(wallet->Coins(), 150);
    EXPECT_EQ(Prefs::GetInt(PlayerUpgrades::K_SPEED), 1);
    EXPECT_EQ(speed->levelText->text, "Seviye: 1/10");
    EXPECT_EQ(speed->costText->text, "75");
    EXPECT_EQ(ShownPips(*speed), 1);
    EXPECT_EQ(invis->coinsText->text, "150") << "the other rows follow the wallet";
    EXPECT_EQ(invis->levelText->text, "Seviye: 0/10");
}

TEST_F(ShopTest, CoinsAddedWhileOpenEnableBuyingAtOnceButNotAfterTheRowIsDisabled) {
    Services(10, 0);
    UpgradeUISection* row = MakeRow(UpgradeType::Silence);
    EXPECT_FALSE(row->buyButton->interactable);
    // 10 plus 40 reaches the price of 50 exactly, and the row reacts within the call, with no
    // frame stepped.
    wallet->Add(40);
    EXPECT_TRUE(row->buyButton->interactable);
    EXPECT_EQ(row->coinsText->text, "50");
    row->SetEnabled(false);
    // The wallet is now empty, but the disabled row still shows 50 and an enabled button, since it
    // no longer hears about changes.
    EXPECT_TRUE(wallet->Spend(50));
    EXPECT_EQ(row->coinsText->text, "50") << "a disabled row no longer follows the wallet";
    EXPECT_TRUE(row->buyButton->interactable);
}

TEST_F(ShopTest, BuyingShortOfCoinsShowsTheToastAndChangesNothing) {
    Services(20, 0);
    InsufficientFundsPromptUI* prompt = MakePrompt();
    UpgradeUISection* row = MakeRow(UpgradeType::Invisibility, prompt);
    // Calls the handler directly, because 20 coins against a price of 50 leave the button itself
    // greyed out.
    row->OnBuyClicked();
    EXPECT_EQ(promptText->text, "Yetersiz bakiye!");
    EXPECT_TRUE(prompt->IsShowing());
    EXPECT_EQ(upgrades->invisLevel, 0);
    EXPECT_EQ(wallet->Coins(), 20);
}

// Adds the pieces one at a time. With nothing there the row stays blank and a buy is ignored; with
// only the upgrade service it draws its level but still cannot sell, as there is no wallet.
TEST_F(ShopTest, WithoutTheServicesTheRowNeitherDrawsNorBuys) {
    UpgradeUISection* row = MakeRow(UpgradeType::Speed);
    EXPECT_EQ(row->levelText->text, "");
    row->OnBuyClicked();
    Prefs::SetInt(PlayerUpgrades::K_SPEED, 0);
    GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    // The row was drawn before the service existed, so it is asked to draw again.
    row->Refresh();
    EXPECT_EQ(row->levelText->text, "Seviye: 0/10");
    EXPECT_FALSE(row->buyButton->interactable) << "no wallet to pay with";
    row->OnBuyClicked();
    EXPECT_EQ(PlayerUpgrades::Instance->speedLevel, 0);
}

// Follows the toast by frames of 0.02 s: 5 frames are 0.1 s of the 0.2 s fade, 80 frames are 1.6 s
// and still inside the hold that ends at 1.7 s, and 110 frames are 2.2 s, when it is gone. It
// takes raycasts only while up, so a faded toast does not swallow clicks.
TEST_F(ShopTest, ToastFadesInHoldsAndFadesOutOnRealTime) {
    InsufficientFundsPromptUI* prompt = MakePrompt();
    CanvasGroup* cg = prompt->gameObject().GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
    EXPECT_FALSE(cg->blocksRaycasts);
    Time::SetTimeScale(0);  // a paused game does not hold the toast up
    prompt->Show("x");
    EXPECT_TRUE(cg->blocksRaycasts);
    EXPECT_TRUE(cg->interactable);
    Step(5, 0.02f);
    // One frame moves alpha by 0.1, so the tolerance allows for the fade starting a frame early or
    // late.
    EXPECT_NEAR(cg->alpha, 0.5f, 0.11f) << "half way through the 0.2 s fade-in";
    Step(10, 0.02f);
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
    Step(65, 0.02f);  // 1.6 s in all
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f) << "held 1.5 s after the fade-in";
    Step(30, 0.02f);
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
    EXPECT_FALSE(cg->blocksRaycasts);
    EXPECT_FALSE(cg->interactable);
    EXPECT_FALSE(prompt->IsShowing());
}

// The first toast would start to fade 1.7 s after its own call, which is 0.7 s after the second.
// Full alpha at 1.64 s after the second call shows that the first run was stopped and not left
// running beside it.
TEST_F(ShopTest, ASecondShowRestartsTheToast) {
    InsufficientFundsPromptUI* prompt = MakePrompt();
    CanvasGroup* cg = prompt->gameObject().GetComponent<CanvasGroup>();
    prompt->Show("first");
    Step(50, 0.02f);  // 1 s: fully shown
    prompt->Show("second");
    EXPECT_EQ(promptText->text, "second");
    Step(2, 0.02f);
    EXPECT_LT(cg->alpha, 0.5f) << "fading in again";
    Step(80, 0.02f);  // 1.64 s after the second call
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f) << "still up 1.5 s after the second fade-in";
    Step(40, 0.02f);
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
}

TEST_F(ShopTest, TheCloseButtonHidesTheToastAtOnce) {
    InsufficientFundsPromptUI* prompt = MakePrompt();
    CanvasGroup* cg = prompt->gameObject().GetComponent<CanvasGroup>();
    prompt->Show("x");
    Step(20, 0.02f);
    closeButton->Press();
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
    EXPECT_FALSE(cg->blocksRaycasts);
    EXPECT_FALSE(prompt->IsShowing());
    // Steps on after closing, so a fade or hold still running would show itself by bringing alpha
    // back up.
    Step(20, 0.02f);
    EXPECT_FLOAT_EQ(cg->alpha, 0.0f);
}

}  // namespace
