// GameMenuController: the main menu's flow. The start button opens the mode panel; a mode button
// checks the once-a-day gate for Vurlo and Hayalet (a locked mode shows the remaining time and
// changes nothing), sets the mode in the difficulty manager and loads the game scene behind the
// loading panel and its bar, or, when the menu and the game share one scene, switches the menu
// off and the game on. Game time stands still while the menu shows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "run/DifficultMode/DifficultyMode.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class FPSCharacterController;
class SceneLoaderGame;

class GameMenuController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> modePanel;
    engine::Ref<engine::GameObject> gameRoot;  // a menu sharing the game's scene only
    engine::Ref<engine::GameObject> hudRoot;
    bool pauseWithTimescale = true;
    engine::Ref<FPSCharacterController> playerController;  // none: found in the scene
    std::string gameSceneName = "GameScene";
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<SceneLoaderGame> sceneLoader;
    bool bringLoadingToFront = true;
    engine::Ref<engine::GameObject> gateLockedPanel;
    engine::Ref<engine::Text> gateLockedText;

    void OnStartGamePressed();
    void OnBackToMainFromMode();
    void Select_Vurlo() { Select(DifficultyMode::Vurlo); }
    void Select_Hayalet() { Select(DifficultyMode::Hayalet); }
    void Select_Kolay() { Select(DifficultyMode::Kolay); }
    void Select_Normal() { Select(DifficultyMode::Normal); }
    void Select_Zor() { Select(DifficultyMode::Zor); }
    void Select_Tehlikeli() { Select(DifficultyMode::Tehlikeli); }

    engine::Task CoStartGame(DifficultyMode mode);
    void ShowLoading(bool on);
    // "HH:MM:SS" with whole hours (24 and up as they are), minutes and seconds of `ticks`.
    static std::string Format(int64_t ticks);

    void Awake() override;

private:
    void Select(DifficultyMode mode);
    engine::Ref<engine::CanvasGroup> loadingGroup_;
};
