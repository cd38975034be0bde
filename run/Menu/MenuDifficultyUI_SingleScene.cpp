/*
 * Moves one scene between a menu state and a play state. ShowMenu and StartGame are mirror images:
 * both switch the two roots, call SetGameComponents with opposite values and set the time scale to
 * 0 or 1. Awake finds the controller first and then shows the menu, because a controller found
 * later would have stayed enabled behind it.
 */
#include "run/Menu/MenuDifficultyUI_SingleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "player/Player/FPSCharacterController.h"
#include "run/DifficultMode/DifficultyManager.h"

using namespace engine;

ENGINE_COMPONENT(MenuDifficultyUI_SingleScene) {
    type.Field("menuRoot", &MenuDifficultyUI_SingleScene::menuRoot);
    type.Field("gameRoot", &MenuDifficultyUI_SingleScene::gameRoot);
    type.Field("pauseWithTimescale", &MenuDifficultyUI_SingleScene::pauseWithTimescale);
    type.Field("autoFindAtRuntime", &MenuDifficultyUI_SingleScene::autoFindAtRuntime);
    type.Field("playerController", &MenuDifficultyUI_SingleScene::playerController);
    type.Field("disableWhileMenu", &MenuDifficultyUI_SingleScene::disableWhileMenu);
    type.Field("enableOnGameStart", &MenuDifficultyUI_SingleScene::enableOnGameStart);
    type.Operation("ShowMenu", &MenuDifficultyUI_SingleScene::ShowMenu);
    type.Operation("BackToMenu", &MenuDifficultyUI_SingleScene::BackToMenu);
    type.Operation("Select_Vurlo", &MenuDifficultyUI_SingleScene::Select_Vurlo);
    type.Operation("Select_Hayalet", &MenuDifficultyUI_SingleScene::Select_Hayalet);
    type.Operation("Select_Kolay", &MenuDifficultyUI_SingleScene::Select_Kolay);
    type.Operation("Select_Normal", &MenuDifficultyUI_SingleScene::Select_Normal);
    type.Operation("Select_Zor", &MenuDifficultyUI_SingleScene::Select_Zor);
    type.Operation("Select_Tehlikeli", &MenuDifficultyUI_SingleScene::Select_Tehlikeli);
}

void MenuDifficultyUI_SingleScene::Awake() {
    if (autoFindAtRuntime && !playerController)
        playerController = FindObjectOfType<FPSCharacterController>(true);
    ShowMenu();
    // Set last, so BackToMenu has no effect until the first ShowMenu is complete.
    initialized_ = true;
}

// Works in both directions: the behaviours in the lists are enabled again when play starts, and
// the objects in enableOnGameStart are switched off again when the menu returns. Entries that
// yield no object are skipped.
void MenuDifficultyUI_SingleScene::SetGameComponents(bool on) {
    if (FPSCharacterController* c = playerController.Get()) c->SetEnabled(on);
    // Loops over the addresses of the two lists, so neither vector is copied.
    for (const auto& list : {&disableWhileMenu, &autoFoundToDisable}) {
        for (const Ref<Behaviour>& b : *list) {
            if (Behaviour* behaviour = b.Get()) behaviour->SetEnabled(on);
        }
    }
    for (const Ref<GameObject>& go : enableOnGameStart) {
        if (GameObject* g = go.Get()) g->SetActive(on);
    }
}

void MenuDifficultyUI_SingleScene::ShowMenu() {
    if (GameObject* m = menuRoot.Get()) m->SetActive(true);
    if (GameObject* g = gameRoot.Get()) g->SetActive(false);
    SetGameComponents(false);
    if (pauseWithTimescale) Time::SetTimeScale(0);
}

void MenuDifficultyUI_SingleScene::BackToMenu() {
    if (initialized_) ShowMenu();
}

void MenuDifficultyUI_SingleScene::StartGame(DifficultyMode mode) {
    // The difficulty is set while the menu is still up, so objects under gameRoot become active
    // with the mode already chosen. The ghost step below does not depend on a manager being found.
    if (DifficultyManager* manager = DifficultyManager::Instance.Get()) {
        manager->SetDifficulty(mode);
        manager->ApplyDifficultyInScene();
    }
    DifficultyManager::ReapplyGhostEverywhere();
    // Undoes the stop made in ShowMenu and depends on the same flag, which must therefore not
    // change in between.
    if (pauseWithTimescale) Time::SetTimeScale(1);
    if (GameObject* m = menuRoot.Get()) m->SetActive(false);
    if (GameObject* g = gameRoot.Get()) g->SetActive(true);
    SetGameComponents(true);
}
