/*
 * Opens a new run from Start: old death state is cleared first, then the mode is applied and the
 * run is announced to the gate, the statistics and the session tracker, and last come controls,
 * cursor and time scale. The managers are optional, and a step whose manager is absent is skipped.
 */
#include "run/DifficultMode/GameSceneBootstrap.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "meta/Achievements/AchievementsEvents.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "run/DailyGate/DailyModeGate.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"

using namespace engine;

ENGINE_COMPONENT(GameSceneBootstrap) {
    type.Field("forceEnablePlayerController", &GameSceneBootstrap::forceEnablePlayerController);
}

void GameSceneBootstrap::Start() {
    AchievementsEvents::SessionStarted();
    // A lost run leaves the player dying and invulnerable; the new run starts hittable.
    PlayerDeath::ResetForNewRun();

    // Filled in only when a DifficultyManager exists; the session tracker's run begins either way.
    std::string modeName;
    if (DifficultyManager* manager = DifficultyManager::Instance.Get()) {
        const DifficultyMode mode = manager->CurrentMode;
        modeName = DifficultyModeName(mode);
        Log::Error(Format("[DIFFICULTY] GameScene başladı. Aktif mod: {0}", modeName));
        manager->ApplyDifficultyInScene();
        DifficultyManager::ReapplyGhostEverywhere();
        // Marked as the run begins, so the mark does not depend on how the run ends.
        if (DailyModeGate::IsGatedMode(mode)) DailyModeGate::MarkPlayed(mode);
        if (StatsManager* stats = StatsManager::Instance.Get()) stats->BeginRun(mode);
    }
    // The run's record starts here, so its time and coins are this run's and not the whole wallet.
    if (RunSessionTracker* tracker = RunSessionTracker::Instance.Get()) tracker->BeginRun(modeName);

    if (forceEnablePlayerController) {
        if (auto* controller = FindObjectOfType<FPSCharacterController>(true)) controller->SetEnabled(true);
    }
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    // Only a full stop is undone; a slowed scale such as 0.5 is kept.
    if (Time::timeScale() == 0.0f) Time::SetTimeScale(1.0f);
}
