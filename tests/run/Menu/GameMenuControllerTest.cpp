/*
 * Drives the menu's buttons by direct calls and checks what they do to the panels, the chosen
 * mode, game time and the scene. Build sets up one of two ways to start a game: a loading panel
 * with a SceneLoaderGame, or a GameRoot switched on in the same scene. A choice has to pass the
 * daily gate before it reaches the DifficultyManager and starts the game. The device clock is
 * pinned, so the time left at the gate comes out exact. Two other menus and the time format are
 * covered last.
 */
#include "run/Menu/GameMenuController.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/NetworkClock/TimeSync.h"
#include "meta/NetworkClock/UtcClock.h"
#include "player/Player/FPSCharacterController.h"
#include "run/DailyGate/DailyModeGate.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/Loading/SceneLoaderGame.h"
#include "run/Menu/MenuDifficultyUI.h"
#include "run/Menu/MenuDifficultyUI_SingleScene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const int64_t kNow = *UtcClock::FromDateTime(2025, 7, 1, 15, 0, 0);

class Menu : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Any clock state left by another test goes first, then the pin fixes the time that the
        // gate works with.
        TimeSync::ResetClock();
        UtcClock::PinDeviceNow(kNow);
        manager = GameObject::Create("DifficultyManager")->AddComponent<DifficultyManager>();
        // A known starting mode, so that a refused choice shows as Kolay unchanged.
        manager->CurrentMode = DifficultyMode::Kolay;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // An empty optional takes the pin off again, so that tests run later in this process see
        // the real device time.
        UtcClock::PinDeviceNow(std::nullopt);
        Time::SetTimeScale(1);
    }
    // The menu's panels, the locked-gate panel and text, and, when asked, the loading panel with
    // its loader; the controller wakes last, as it would in its scene.
    void Build(bool withLoading) {
        GameObject* root = GameObject::Create("MenuController");
        // Inactive until the fields are set: the controller acts on its panels when it wakes and
        // would meet empty references.
        root->SetActive(false);
        menu = root->AddComponent<GameMenuController>();
        mainPanel = GameObject::Create("MainPanel");
        modePanel = GameObject::Create("ModePanel");
        lockedPanel = GameObject::Create("LockedPanel");
        // Starts hidden, so that finding it active later proves the refusal opened it.
        lockedPanel->SetActive(false);
        lockedText = GameObject::Create("LockedText", &lockedPanel->transform())->AddComponent<Text>();
        menu->mainMenuPanel = mainPanel;
        menu->modePanel = modePanel;
        menu->gateLockedPanel = lockedPanel;
        menu->gateLockedText = lockedText;
        // The branch not taken leaves its pointers null, so a test may use loader only after
        // Build(true) and gameRoot only after Build(false).
        if (withLoading) {
            loadingPanel = GameObject::Create("LoadingPanel");
            loadingGroup = loadingPanel->AddComponent<CanvasGroup>();
            loader = loadingPanel->AddComponent<SceneLoaderGame>();
            menu->loadingPanel = loadingPanel;
            menu->sceneLoader = loader;
            menu->gameSceneName = "MainMenu";  // the test content's small scene stands in for the game
        } else {
            gameRoot = GameObject::Create("GameRoot");
            menu->gameRoot = gameRoot;
            player =
                GameObject::Create("Player", &gameRoot->transform())->AddComponent<FPSCharacterController>();
        }
        root->SetActive(true);
    }

    DifficultyManager* manager = nullptr;
    GameMenuController* menu = nullptr;
    GameObject* mainPanel = nullptr;
    GameObject* modePanel = nullptr;
    GameObject* lockedPanel = nullptr;
    Text* lockedText = nullptr;
    GameObject* loadingPanel = nullptr;
    CanvasGroup* loadingGroup = nullptr;
    SceneLoaderGame* loader = nullptr;
    GameObject* gameRoot = nullptr;
    FPSCharacterController* player = nullptr;
};

TEST_F(Menu, TheMenuOpensOnTheMainPanelWithGameTimeStopped) {
    Build(true);
    EXPECT_TRUE(mainPanel->activeSelf());
    EXPECT_FALSE(modePanel->activeSelf());
    // The panel was created active; hiding it was done by the controller on waking.
    EXPECT_FALSE(loadingPanel->activeSelf());
    EXPECT_EQ(loadingGroup->alpha, 0.0f);
    EXPECT_FALSE(loadingGroup->blocksRaycasts);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    menu->OnStartGamePressed();
    EXPECT_FALSE(mainPanel->activeSelf());
    EXPECT_TRUE(modePanel->activeSelf());
    menu->OnBackToMainFromMode();
    EXPECT_TRUE(mainPanel->activeSelf());
    EXPECT_FALSE(modePanel->activeSelf());
}

TEST_F(Menu, ALockedModeIsRefusedWithTheTimeLeftAndNothingElseChanges) {
    Build(true);
    // The play is stamped at 12:00 and the choice made at 15:00. The gate lasts 24 hours from the
    // play, so 24 - 3 leaves 21:00:00; a reset at midnight would leave 9 hours.
    UtcClock::PinDeviceNow(kNow - 3 * UtcClock::kTicksPerHour);
    DailyModeGate::MarkPlayed(DifficultyMode::Hayalet);
    UtcClock::PinDeviceNow(kNow);
    menu->OnStartGamePressed();
    LogCapture log;
    // Opened after MarkPlayed, whose own write would otherwise be in the journal.
    PrefsJournal journal;
    menu->Select_Hayalet();
    // A load starts a frame after the choice, so a few frames must pass before its absence means
    // anything.
    Step(3);
    const std::string text = "Bu mod günlük girişe kapalı.\nKalan: 21:00:00";
    EXPECT_EQ(lockedText->text, text);
    EXPECT_TRUE(lockedPanel->activeSelf());
    EXPECT_TRUE(log.Contains("[Menu] Gated mode locked: " + text));
    EXPECT_TRUE(modePanel->activeSelf()) << "the mode panel stays";
    EXPECT_EQ(manager->CurrentMode, DifficultyMode::Kolay);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(loadingPanel->activeSelf());
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_TRUE(journal.Entries().empty()) << "the gate is tested, not stamped";
}

TEST_F(Menu, AnOpenModeStartsTheLoadBehindTheLoadingPanel) {
    Build(true);
    menu->OnStartGamePressed();
    LogCapture log;
    menu->Select_Vurlo();
    EXPECT_EQ(manager->CurrentMode, DifficultyMode::Vurlo);
    EXPECT_TRUE(log.Contains("[DIFFICULTY] Mod seçildi: Vurlo"));
    EXPECT_EQ(Time::timeScale(), 1.0f) << "game time runs before the loading panel shows";
    EXPECT_FALSE(modePanel->activeSelf());
    EXPECT_FALSE(mainPanel->activeSelf());
    EXPECT_TRUE(loadingPanel->activeSelf());
    EXPECT_EQ(loadingGroup->alpha, 1.0f);
    EXPECT_TRUE(loadingGroup->blocksRaycasts);
    EXPECT_FALSE(loadingGroup->interactable);
    EXPECT_FALSE(loader->IsLoading()) << "waits until the panel has been drawn";
    Step();
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_TRUE(loader->enforceMinDisplayTime);
    EXPECT_FLOAT_EQ(loader->minSeconds, 0.5f);
    EXPECT_EQ(loader->nextScene, "MainMenu");
    // With the frame above this makes 26 frames, 0.43 s, still under the 0.5 s minimum; 10 more
    // reach 0.6 s.
    Step(25);
    EXPECT_NE(GameObject::Find("MenuController"), nullptr) << "the panel stays at least 0.5 s";
    Step(10);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr) << "the next scene replaced the menu";
}

TEST_F(Menu, WithoutALoadingPanelTheGameIsSwitchedOnInTheSameScene) {
    Build(false);
    // Waking the controller has already switched the game off, although GameRoot was created
    // active.
    EXPECT_FALSE(gameRoot->activeSelf());
    EXPECT_FALSE(player->enabled());
    menu->Select_Zor();
    EXPECT_TRUE(gameRoot->activeSelf());
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(modePanel->activeSelf());
    EXPECT_EQ(manager->CurrentMode, DifficultyMode::Zor);
}

TEST_F(Menu, WithoutAManagerTheChoiceIsLostButTheGameStillStarts) {
    // Destroyed before Build, so the controller never meets a manager. The fixture's manager
    // pointer dangles from here on and must not be used.
    DestroyImmediate(&manager->gameObject());
    Build(false);
    menu->Select_Normal();
    EXPECT_TRUE(gameRoot->activeSelf());
    EXPECT_EQ(DifficultyManager::Instance.Get(), nullptr);
}

TEST_F(Menu, TheOlderMenusSetTheModeWithoutAskingTheGate) {
    // Stamped at the pinned present, so the gate is shut for Vurlo when the older menu picks it.
    DailyModeGate::MarkPlayed(DifficultyMode::Vurlo);
    auto* older = GameObject::Create("Older")->AddComponent<MenuDifficultyUI>();
    older->gameSceneName = "MainMenu";
    older->Select_Vurlo();
    EXPECT_EQ(manager->CurrentMode, DifficultyMode::Vurlo) << "no gate check";
    Step();
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr) << "loaded at once";
}

TEST_F(Menu, TheSingleSceneMenuFreezesTheGameUntilAModeIsChosen) {
    // An object of this test, not the root of the loaded MainMenu scene.
    GameObject* menuRoot = GameObject::Create("MenuRoot");
    GameObject* game = GameObject::Create("Game");
    // Not handed to the menu through any field: the menu has to find the player's controller by
    // itself.
    auto* controller = GameObject::Create("Player")->AddComponent<FPSCharacterController>();
    auto* extra = GameObject::Create("Extra")->AddComponent<CanvasGroup>();
    GameObject* hud = GameObject::Create("Hud");
    GameObject* go = GameObject::Create("SingleMenu");
    go->SetActive(false);
    auto* single = go->AddComponent<MenuDifficultyUI_SingleScene>();
    single->menuRoot = menuRoot;
    single->gameRoot = game;
    single->disableWhileMenu = {extra};
    single->enableOnGameStart = {hud};
    go->SetActive(true);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(extra->enabled());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    single->Select_Tehlikeli();
    EXPECT_EQ(manager->CurrentMode, DifficultyMode::Tehlikeli);
    EXPECT_FALSE(menuRoot->activeSelf());
    EXPECT_TRUE(game->activeSelf());
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(extra->enabled());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    single->BackToMenu();
    EXPECT_TRUE(menuRoot->activeSelf());
    EXPECT_FALSE(controller->enabled());
}

TEST(MenuFormat, HoursMayPassTwentyFour) {
    // 61 seconds carry over into 1 minute and 1 second, while 25 hours stay 25 and do not wrap
    // into a day.
    EXPECT_EQ(GameMenuController::Format(25 * UtcClock::kTicksPerHour + 61 * UtcClock::kTicksPerSecond),
              "25:01:01");
    EXPECT_EQ(GameMenuController::Format(21 * UtcClock::kTicksPerHour + 3 * UtcClock::kTicksPerSecond),
              "21:00:03");
}

}  // namespace
