/*
 * Turns a mode button into a difficulty change followed by a scene load, both done in SetAndStart.
 */
#include "run/Menu/MenuDifficultyUI.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "run/DifficultMode/DifficultyManager.h"

using namespace engine;

ENGINE_COMPONENT(MenuDifficultyUI) {
    type.Field("gameSceneName", &MenuDifficultyUI::gameSceneName);
    type.Operation("Select_Vurlo", &MenuDifficultyUI::Select_Vurlo);
    type.Operation("Select_Hayalet", &MenuDifficultyUI::Select_Hayalet);
    type.Operation("Select_Kolay", &MenuDifficultyUI::Select_Kolay);
    type.Operation("Select_Normal", &MenuDifficultyUI::Select_Normal);
    type.Operation("Select_Zor", &MenuDifficultyUI::Select_Zor);
    type.Operation("Select_Tehlikeli", &MenuDifficultyUI::Select_Tehlikeli);
    // A second operation name for the same mode as Select_Tehlikeli.
    type.Operation("Select_Tehlikeli_Fix", &MenuDifficultyUI::Select_Tehlikeli_Fix);
}

void MenuDifficultyUI::SetAndStart(DifficultyMode mode) {
    // The mode is set before the load is requested, so the manager already holds it by then.
    // Without a manager the scene loads all the same.
    if (DifficultyManager* manager = DifficultyManager::Instance.Get()) manager->SetDifficulty(mode);
    SceneManager::LoadScene(gameSceneName);
}
