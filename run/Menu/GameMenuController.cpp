/*
 * Puts the scene into its menu state in Awake, then lets the mode buttons lead through Select into
 * CoStartGame, the task that starts a run. That task asks the gate first, then sets the difficulty
 * and the time scale, and only then leaves the menu. It leaves either by handing the scene name to
 * the loader or by switching the roots of the shared scene. Awake and CoStartGame are a pair: what
 * one stops or hides, the other has to bring back.
 */
#include "run/Menu/GameMenuController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/UI/UIFancyPanel.h"
#include "player/Player/FPSCharacterController.h"
#include "run/DailyGate/DailyModeGate.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/Loading/SceneLoaderGame.h"

using namespace engine;

ENGINE_COMPONENT(GameMenuController) {
    type.Field("mainMenuPanel", &GameMenuController::mainMenuPanel);
    type.Field("modePanel", &GameMenuController::modePanel);
    type.Field("gameRoot", &GameMenuController::gameRoot);
    type.Field("hudRoot", &GameMenuController::hudRoot);
    type.Field("pauseWithTimescale", &GameMenuController::pauseWithTimescale);
    type.Field("playerController", &GameMenuController::playerController);
    type.Field("gameSceneName", &GameMenuController::gameSceneName);
    type.Field("loadingPanel", &GameMenuController::loadingPanel);
    type.Field("sceneLoader", &GameMenuController::sceneLoader);
    type.Field("bringLoadingToFront", &GameMenuController::bringLoadingToFront);
    type.Field("gateLockedPanel", &GameMenuController::gateLockedPanel);
    type.Field("gateLockedText", &GameMenuController::gateLockedText);
    type.Operation("OnStartGamePressed", &GameMenuController::OnStartGamePressed);
    type.Operation("OnBackToMainFromMode", &GameMenuController::OnBackToMainFromMode);
    type.Operation("Select_Vurlo", &GameMenuController::Select_Vurlo);
    type.Operation("Select_Hayalet", &GameMenuController::Select_Hayalet);
    type.Operation("Select_Kolay", &GameMenuController::Select_Kolay);
    type.Operation("Select_Normal", &GameMenuController::Select_Normal);
    type.Operation("Select_Zor", &GameMenuController::Select_Zor);
    type.Operation("Select_Tehlikeli", &GameMenuController::Select_Tehlikeli);
}

namespace {
// A reference that yields no object is skipped, so a scene may leave any of these panels unset.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void GameMenuController::Awake() {
    SetActive(mainMenuPanel, true);
    SetActive(modePanel, false);
    if (GameObject* panel = loadingPanel.Get()) {
        loadingGroup_ = panel->GetComponent<CanvasGroup>();
        panel->SetActive(false);
        // The group is made transparent as well as the panel switched off, so activating the panel
        // alone would show nothing; ShowLoading sets both.
        if (CanvasGroup* group = loadingGroup_.Get()) {
            group->alpha = 0;
            group->blocksRaycasts = false;
            group->interactable = false;
        }
    }
    SetActive(gameRoot, false);
    SetActive(hudRoot, false);
    // A controller set in the scene is kept; the search runs only when there is none.
    if (!playerController) playerController = FindObjectOfType<FPSCharacterController>(true);
    if (FPSCharacterController* c = playerController.Get()) c->SetEnabled(false);
    // CoStartGame reads the same flag to set the scale back to 1, so the flag must not change
    // while the menu is up, or time stays stopped.
    if (pauseWithTimescale) Time::SetTimeScale(0);
    // Coming back from a run, the cursor is still locked for play; the menu needs it.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
}

void GameMenuController::OnStartGamePressed() {
    SetActive(mainMenuPanel, false);
    SetActive(modePanel, true);
}

void GameMenuController::OnBackToMainFromMode() {
    SetActive(modePanel, false);
    SetActive(mainMenuPanel, true);
}

// Runs as a task because the loading path of CoStartGame waits for frames before it starts the
// load.
void GameMenuController::Select(DifficultyMode mode) {
    StartTask(CoStartGame(mode));
}

std::string GameMenuController::Format(int64_t ticks) {
    return DailyModeGate::FormatRemaining(ticks);
}

Task GameMenuController::CoStartGame(DifficultyMode mode) {
    // Comes before any change, so a locked choice leaves through co_return with the difficulty,
    // the time scale and the menu panels as they were. IsAvailable is asked only for gated modes;
    // the others go straight on.
    if (DailyModeGate::IsGatedMode(mode) && !DailyModeGate::IsAvailable(mode)) {
        const std::string text =
            "Bu mod günlük girişe kapalı.\nKalan: " + Format(DailyModeGate::GetRemaining(mode));
        // Written before the panel opens, so the panel appears with the current remaining time.
        // The text is built once per press and does not count down.
        if (Text* t = gateLockedText.Get()) t->text = text;
        if (GameObject* panel = gateLockedPanel.Get()) {
            // An animated panel shows through its own animation; a plain one by switching it on.
            if (auto* fancy = panel->GetComponent<UIEffects::UIFancyPanel>()) {
                fancy->Show();
            } else {
                panel->SetActive(true);
            }
        }
        Log::Warning("[Menu] Gated mode locked: " + text);
        co_return;
    }
    // The mode is set before it is applied to the scene. Without a manager both steps are skipped
    // and the start still goes on.
    if (DifficultyManager* manager = DifficultyManager::Instance.Get()) {
        manager->SetDifficulty(mode);
        manager->ApplyDifficultyInScene();
    }
    DifficultyManager::ReapplyGhostEverywhere();
    // Done before the two ways part, so time runs again whether a scene is loaded or the shared
    // one is switched on.
    if (pauseWithTimescale) Time::SetTimeScale(1);

    // All three are needed for a scene load; if one is missing, the code below starts the game in
    // this scene. The scene name has a default, so usually the two references decide.
    if (loadingPanel && sceneLoader && !gameSceneName.empty()) {
        SetActive(modePanel, false);
        SetActive(mainMenuPanel, false);
        ShowLoading(true);
        // The rebuild and the two waits give the loading panel a chance to be drawn. Without them
        // StartLoad would run in the same frame that switched the panel on.
        for (Canvas* canvas : Canvas::ActiveRootCanvases())
            canvas->Rebuild();
        co_await NextFrame();
        co_await EndOfFrame();
        if (SceneLoaderGame* loader = sceneLoader.Get()) {
            loader->enforceMinDisplayTime = true;
            // Only ever raises the loader's own minimum: 0.2 becomes 0.5, while 2 stays 2. These
            // settings and the scene name go in before StartLoad.
            loader->minSeconds = std::max(loader->minSeconds, 0.5f);
            loader->nextScene = gameSceneName;
            loader->StartLoad();
        }
        co_return;
    }

    SetActive(modePanel, false);
    SetActive(mainMenuPanel, false);
    SetActive(gameRoot, true);
    SetActive(hudRoot, true);
    // Searches again in case Awake found no controller, then undoes the disabling done there.
    if (!playerController) playerController = FindObjectOfType<FPSCharacterController>(true);
    if (FPSCharacterController* c = playerController.Get()) c->SetEnabled(true);
}

// With `on` false the panel stays active but becomes transparent and stops blocking clicks; it is
// not switched off here.
void GameMenuController::ShowLoading(bool on) {
    GameObject* panel = loadingPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    // Later siblings are drawn over earlier ones, so this puts the panel above the others under
    // the same parent.
    if (bringLoadingToFront) panel->transform().SetAsLastSibling();
    // Covers a group that Awake did not find. A panel with no group is simply shown.
    if (!loadingGroup_) loadingGroup_ = panel->GetComponent<CanvasGroup>();
    if (CanvasGroup* group = loadingGroup_.Get()) {
        group->alpha = on ? 1.0f : 0.0f;
        group->blocksRaycasts = on;
        group->interactable = false;
    }
}
