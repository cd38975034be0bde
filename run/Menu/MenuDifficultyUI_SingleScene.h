// MenuDifficultyUI_SingleScene: an older mode menu for a scene that holds both the menu and the
// game. While the menu shows, the game's tree, the player's controller and the listed components
// are off and game time stands still; a mode button sets the mode, re-applies ghost mode and turns
// the game on. No gate check.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "run/DifficultMode/DifficultyMode.h"

namespace engine {
class GameObject;
}
class FPSCharacterController;

class MenuDifficultyUI_SingleScene : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> menuRoot;
    engine::Ref<engine::GameObject> gameRoot;
    bool pauseWithTimescale = true;
    bool autoFindAtRuntime = true;
    engine::Ref<FPSCharacterController> playerController;
    std::vector<engine::Ref<engine::Behaviour>> disableWhileMenu;
    std::vector<engine::Ref<engine::GameObject>> enableOnGameStart;
    std::vector<engine::Ref<engine::Behaviour>> autoFoundToDisable;

    void ShowMenu();
    void BackToMenu();
    void StartGame(DifficultyMode mode);
    void Select_Vurlo() { StartGame(DifficultyMode::Vurlo); }
    void Select_Hayalet() { StartGame(DifficultyMode::Hayalet); }
    void Select_Kolay() { StartGame(DifficultyMode::Kolay); }
    void Select_Normal() { StartGame(DifficultyMode::Normal); }
    void Select_Zor() { StartGame(DifficultyMode::Zor); }
    void Select_Tehlikeli() { StartGame(DifficultyMode::Tehlikeli); }

    void Awake() override;

private:
    void SetGameComponents(bool on);
    bool initialized_ = false;
};
