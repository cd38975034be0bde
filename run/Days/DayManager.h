// DayManager: the game scene's day counter and the one place a player death is handled. A run has
// `maxDays` days and each death costs one: the screen fades to black, then either the player is
// put back at the respawn point with a large day popup, or, with no day left, the round score and
// the statistics close the run, the game-over panel is shown and the run is recorded. Every wait
// and fade runs on real time, so it works while game time is stopped; game time is not stopped.
// Once the run is lost, later deaths are ignored. Nothing is stored.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class DayManager : public engine::Behaviour {
public:
    static engine::Ref<DayManager> Instance;

    int32_t maxDays = 5;
    int32_t currentDay = 5;                       // days left; clamped to [1, maxDays] at scene start
    float respawnDelay = 2.0f;                    // seconds of real time on the black screen
    engine::Ref<engine::Transform> respawnPoint;  // none: the object tagged "Respawn"
    engine::Ref<engine::Text> dayText;
    bool showMaxInCounter = false;
    engine::Ref<engine::CanvasGroup> dayCounterGroup;
    engine::Ref<engine::CanvasGroup> blackout;
    float fadeDuration = 0.5f;  // seconds of real time, each way
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::CanvasGroup> dayPopupGroup;
    engine::Ref<engine::Text> dayPopupText;
    bool showPopupOnRespawn = true;
    bool showPopupOnStart = false;
    bool hideCounterDuringPopup = true;
    float popupFadeIn = 0.15f;                   // seconds of real time
    float popupHold = 0.85f;                     // seconds of real time; negative counts as 0
    float popupFadeOut = 0.25f;                  // seconds of real time
    engine::Ref<engine::GameObject> playerRoot;  // none: the object tagged "Player"
    bool onGameOverTeleport = true;
    bool disableControlsDuringRespawn = true;

    // The single entry point of a player death; dropped while a death flow runs and once the run
    // is lost. The flow's first step runs inside the call.
    void HandlePlayerDeath();
    bool IsProcessing() const { return isProcessing_; }
    bool IsRunLost() const { return runLost_; }
    void UpdateDayUI();

    engine::Task DeathFlow();
    engine::Task FadeBlack(float target, float duration);
    engine::Task CoShowDayPopup();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RespawnPlayer();
    void SetPlayerActive(bool on);

    bool isProcessing_ = false;
    bool runLost_ = false;
};
