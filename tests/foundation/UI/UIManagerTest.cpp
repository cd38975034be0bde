/*
 * Checks the panel registry, the triggers that call it by key, and the warning banner, each on a
 * small canvas built in code. Panels and registries are set up on inactive objects and then
 * switched on, so their fields are filled before they first become active. Tests then open and
 * close by key and read back IsShown, the CanvasGroup alpha, the active flag and the names
 * gathered by the onHidden listeners. Time moves only through Step, so whatever is checked without
 * a Step must have happened inside the call itself.
 */
#include "foundation/UI/UIManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UI/UIFancyPanel.h"
#include "foundation/UI/UIManagerr.h"
#include "foundation/UI/UIPanelTrigger.h"
#include "support/UIFixture.h"

using namespace engine;
using UIEffects::UIFancyPanel;
using UIEffects::UIManager;
using UIEffects::UIPanelTrigger;

namespace {

class RegistryTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvas();
    }
    // The panel is switched on once and off again, so it starts hidden but has already been active
    // before a test opens it. Its name goes into hidden_ whenever onHidden is raised.
    UIFancyPanel* MakePanel(const std::string& name) {
        RectTransform* rt = MakeRect(name, *canvas_, {0, 0}, {200, 100});
        rt->gameObject().SetActive(false);
        Add<Image>(rt);
        auto* p = Add<UIFancyPanel>(rt);
        subs_.push_back(p->onHidden.AddListener([this, name] { hidden_.push_back(name); }));
        rt->gameObject().SetActive(true);
        rt->gameObject().SetActive(false);
        return p;
    }
    // The rows must be in place before SetActive(true), because the registry is expected to know
    // its panels as soon as this returns.
    UIManager* MakeRegistry(std::vector<UIManager::PanelRef> rows, const std::string& name = "UI") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* m = go->AddComponent<UIManager>();
        m->panels = std::move(rows);
        go->SetActive(true);
        return m;
    }
    static float Alpha(UIFancyPanel* p) { return p->GetComponent<CanvasGroup>()->alpha; }

    Canvas* canvas_ = nullptr;
    std::vector<std::string> hidden_;
    // Held as long as the fixture, so the listeners stay connected for the whole test.
    std::vector<Subscription> subs_;
};

// The flag is off just long enough to get two panels open at once. IsShown turns false as soon as
// a hide starts, while the object stays active until its fade ends, so the two are checked at
// different times. hidden_ ends at 2, one for settings and one for shop: opening a panel raises
// nothing for panels that were already hidden.
TEST_F(RegistryTest, OpeningOnePanelHidesTheOthersWithTheirOwnAnimations) {
    UIFancyPanel* settings = MakePanel("Settings");
    UIFancyPanel* shop = MakePanel("Shop");
    UIFancyPanel* help = MakePanel("Help");
    UIManager* ui = MakeRegistry({{"settings", settings}, {"shop", shop}, {"help", help}});
    ASSERT_EQ(UIManager::I.Get(), ui);
    ui->Open("settings", true);
    ui->closeOthersOnOpen = false;
    ui->Open("shop", true);
    EXPECT_TRUE(settings->IsShown()) << "left open with closeOthersOnOpen off";
    ui->closeOthersOnOpen = true;
    Step();
    ui->Open("help");
    EXPECT_FALSE(settings->IsShown());
    EXPECT_FALSE(shop->IsShown());
    EXPECT_TRUE(help->IsShown());
    Step(3);
    EXPECT_GT(Alpha(settings), 0.0f) << "still fading out";
    EXPECT_GT(Alpha(help), 0.0f) << "fading in meanwhile";
    Step(20);
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_TRUE(help->gameObject().activeSelf());
    EXPECT_EQ(hidden_.size(), 2u);
}

// Clearing the log after Open makes the last check cover Close and Toggle alone.
TEST_F(RegistryTest, UnknownKeysWarnOnOpenAndStaySilentOtherwise) {
    UIManager* ui = MakeRegistry({{"settings", MakePanel("Settings")}});
    LogCapture log;
    ui->Open("nope");
    EXPECT_TRUE(log.Contains("UIManager: 'nope' panel bulunamadı"));
    log.Clear();
    ui->Close("nope");
    ui->Toggle("nope");
    EXPECT_TRUE(log.Lines().empty());
}

// Rows are taken in order, so the second "menu" replaces the first, and Open must reach the panel
// that Find returns.
TEST_F(RegistryTest, LaterRowWithTheSameKeyWinsAndEmptyRowsAreSkipped) {
    UIFancyPanel* first = MakePanel("First");
    UIFancyPanel* second = MakePanel("Second");
    UIManager* ui = MakeRegistry({{"menu", first}, {"", second}, {"ghost", nullptr}, {"menu", second}});
    EXPECT_EQ(ui->Find("menu"), second);
    EXPECT_EQ(ui->Find("ghost"), nullptr);
    ui->Open("menu", true);
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(first->IsShown());
}

// There is no Step before the checks: an instant close must deactivate both objects and raise both
// onHidden events before it returns.
TEST_F(RegistryTest, CloseAllInstantHidesEveryPanelAtOnce) {
    UIFancyPanel* a = MakePanel("A");
    UIFancyPanel* b = MakePanel("B");
    UIManager* ui = MakeRegistry({{"a", a}, {"b", b}});
    ui->closeOthersOnOpen = false;
    ui->Open("a", true);
    ui->Open("b", true);
    ui->CloseAll(true);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(hidden_.size(), 2u);
}

// The instant open puts alpha at 1. The animated one must drop it below 0.2 within the call,
// rather than leave a panel that is already shown as it is.
TEST_F(RegistryTest, OpeningTheShownPanelRestartsItsShow) {
    UIFancyPanel* p = MakePanel("P");
    UIManager* ui = MakeRegistry({{"p", p}});
    ui->Open("p", true);
    EXPECT_EQ(Alpha(p), 1.0f);
    Step();
    ui->Open("p");
    EXPECT_LT(Alpha(p), 0.2f) << "back to the hidden values, one step in";
}

// The Step gives the second object time to be destroyed before it is looked up by name.
TEST_F(RegistryTest, ASecondRegistryDestroysItsOwnObjectAndTheFirstStays) {
    UIManager* first = MakeRegistry({}, "First");
    MakeRegistry({}, "Second");
    Step();
    EXPECT_EQ(UIManager::I.Get(), first);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

// The same trigger is used before and after the registry is made, so it has to look the registry
// up at each call and not keep an early null.
TEST_F(RegistryTest, TriggersUseTheRegistryAndDoNothingWithoutOne) {
    UIFancyPanel* p = MakePanel("P");
    GameObject* go = GameObject::Create("Trigger");
    auto* trigger = go->AddComponent<UIPanelTrigger>();
    trigger->key = "p";
    LogCapture log;
    trigger->Open();
    EXPECT_FALSE(p->IsShown());
    EXPECT_TRUE(log.Lines().empty());
    MakeRegistry({{"p", p}});
    trigger->Open();
    EXPECT_TRUE(p->IsShown());
    trigger->Toggle();
    EXPECT_FALSE(p->IsShown());
    trigger->Open();
    trigger->Close();
    EXPECT_FALSE(p->IsShown());
}

TEST_F(RegistryTest, RegistryDiesWithItsScene) {
    MakeRegistry({});
    ASSERT_TRUE(UIManager::I);
    SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": []})"), "Empty");
    Step();
    EXPECT_FALSE(UIManager::I);
}

class BannerTest : public testsupport::UITest {
protected:
    // The panel starts hidden, and the banner gets its panel and text before its object is
    // activated.
    UIManagerr* MakeBanner() {
        Canvas* canvas = MakeCanvas();
        RectTransform* panel = MakeRect("Warning", *canvas, {0, 0}, {400, 60});
        Add<Image>(panel);
        auto* text = Add<Text>(MakeRect("Message", *panel));
        panel->gameObject().SetActive(false);
        GameObject* go = GameObject::Create("Banner");
        go->SetActive(false);
        auto* b = go->AddComponent<UIManagerr>();
        b->warningPanel = &panel->gameObject();
        b->warningText = text;
        go->SetActive(true);
        return b;
    }
};

// With the time scale at 0, only unscaled time can end the warning. 119 steps of 1/60 s make about
// 1.98 s, still showing; two more make about 2.02 s, hidden. Stopping a step either side of 120
// keeps float rounding out of the result.
TEST_F(BannerTest, WarningShowsForTwoRealSecondsEvenWhilePaused) {
    UIManagerr* b = MakeBanner();
    EXPECT_EQ(UIManagerr::Instance.Get(), b);
    Time::SetTimeScale(0);
    b->ShowWarning("Kapı kilitli.");
    EXPECT_TRUE(b->warningPanel->activeSelf());
    EXPECT_EQ(b->warningText->text, "Kapı kilitli.");
    Step(119, 1.0f / 60.0f);
    EXPECT_TRUE(b->warningPanel->activeSelf());
    Step(2, 1.0f / 60.0f);
    EXPECT_FALSE(b->warningPanel->activeSelf());
}

// If the first timer were still running, it would hide the panel 30 steps after the second
// warning. At 90 steps the panel must still be up, and at 130 (about 2.17 s) it must be gone.
TEST_F(BannerTest, SecondWarningRestartsTheTwoSeconds) {
    UIManagerr* b = MakeBanner();
    b->ShowWarning("bir");
    Step(90);
    b->ShowWarning("iki");
    Step(90);
    EXPECT_TRUE(b->warningPanel->activeSelf()) << "1.5 s after the second warning";
    EXPECT_EQ(b->warningText->text, "iki");
    Step(40);
    EXPECT_FALSE(b->warningPanel->activeSelf());
}

// Unlike the panel registry, where the first one stays, the newest banner takes over Instance. Its
// calls must not reach the panel of the earlier one.
TEST_F(BannerTest, WithoutAPanelNothingHappensAndTheLastBannerIsTheInstance) {
    UIManagerr* first = MakeBanner();
    GameObject* go = GameObject::Create("Bare");
    auto* bare = go->AddComponent<UIManagerr>();
    EXPECT_EQ(UIManagerr::Instance.Get(), bare);
    bare->ShowWarning("x");
    bare->HideWarning();
    Step();
    EXPECT_FALSE(first->warningPanel->activeSelf());
}

}  // namespace
