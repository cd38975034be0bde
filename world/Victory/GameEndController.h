// GameEndController: the game scene's finish. When the repaired car is started it plays the car's
// "Finish" animation, fades to black, holds, and shows the game-over panel with a winning summary
// it scores itself (points for a short run, points per coin). The run is closed as a win in the
// round score, the statistics and the run records. From its first frame the player is out of harm
// and out of control, and a second start does nothing. The first controller of a scene wins.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "run/GameOver/GameOverSummary.h"

namespace engine {
class Animator;
}
class GameOverUIController;
class ScreenFader;

class GameEndController : public engine::Behaviour {
public:
    static engine::Ref<GameEndController> Instance;

    engine::Ref<ScreenFader> fader;
    engine::Ref<engine::Animator> carAnimator;
    std::string playTrigger = "Finish";
    float animLeadSeconds = 1;                     // game time after the trigger, before the fade
    engine::Ref<GameOverUIController> gameOverUI;  // the scene's panel when unset
    float fadeInSeconds = 0.8f;                    // real time
    float blackHoldSeconds = 0.6f;                 // game time on the black screen
    bool useTimeSinceLevelLoad = true;
    float manualElapsedSeconds = 0;
    int32_t manualCoins = 0;  // the round's coins are used when the scene has a round score
    int32_t maxTimeScore = 600;
    int32_t coinPointPerCoin = 10;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the finish; only the first call of a scene does anything.
    void StartFinishSequence();
    bool IsFinishing() const { return started_; }
    bool IsFinished() const { return finished_; }
    GameOverSummary BuildSummary(bool victory) const;
    void SetRunData(float elapsedSeconds, int32_t coins);

    // The summary's time points: max(0, maxTime - seconds rounded half to even).
    static int32_t TimePoints(int32_t maxTimeScore, float seconds);

    engine::Task CoFinish();

private:
    void FreezePlay();
    void ReportWin();

    double loadedAt_ = 0;  // game time when the scene was loaded
    bool started_ = false;
    bool finished_ = false;
};
