/*
 * Runs the winning end of a run and works out its score. StartFinishSequence makes the player
 * invulnerable, freezes control and starts CoFinish, which plays the animation, fades out, builds
 * the summary, reports the win and then shows the panel. Update keeps renewing the
 * invulnerability, because other code shares that flag. The summary draws on the running round and
 * clock or on values supplied through SetRunData.
 */
#include "world/Victory/GameEndController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerDeath.h"
#include "run/GameOver/GameOverUIController.h"
#include "run/GameOver/RoundScoreManager.h"
#include "run/RunRecords/RunSessionTracker.h"
#include "run/Stats/StatsManager.h"
#include "world/Victory/ScreenFader.h"

using namespace engine;

Ref<GameEndController> GameEndController::Instance;

ENGINE_COMPONENT(GameEndController) {
    type.Field("fader", &GameEndController::fader);
    type.Field("carAnimator", &GameEndController::carAnimator);
    type.Field("playTrigger", &GameEndController::playTrigger);
    type.Field("animLeadSeconds", &GameEndController::animLeadSeconds);
    type.Field("gameOverUI", &GameEndController::gameOverUI);
    type.Field("fadeInSeconds", &GameEndController::fadeInSeconds);
    type.Field("blackHoldSeconds", &GameEndController::blackHoldSeconds);
    type.Field("useTimeSinceLevelLoad", &GameEndController::useTimeSinceLevelLoad);
    type.Field("manualElapsedSeconds", &GameEndController::manualElapsedSeconds);
    type.Field("manualCoins", &GameEndController::manualCoins);
    type.Field("maxTimeScore", &GameEndController::maxTimeScore);
    type.Field("coinPointPerCoin", &GameEndController::coinPointPerCoin);
    type.Operation("StartFinishSequence", &GameEndController::StartFinishSequence);
}

namespace {
// Holds 64-bit results to the 32-bit range, so an extreme product or sum stops at the limit
// instead of overflowing.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void GameEndController::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    // Elapsed time is counted from this moment, not from the zero of the game clock.
    loadedAt_ = Time::time();
    if (!gameOverUI) gameOverUI = FindObjectOfType<GameOverUIController>(true);
}

void GameEndController::OnDestroy() {
    // Only the holder clears the slot, so destroying a duplicate leaves the active instance in
    // place.
    if (Instance.Get() == this) Instance = nullptr;
}

void GameEndController::Update() {
    // Another window of invulnerability (after a respawn) may end during the finish.
    if (started_) PlayerDeath::GlobalInvuln = true;
}

void GameEndController::StartFinishSequence() {
    // Later calls end here, so a repeated trigger can't start a second finish or report the win
    // twice.
    if (started_) return;
    started_ = true;
    // Set at once rather than left to the next Update, so there is no gap in which the player
    // could still die.
    PlayerDeath::GlobalInvuln = true;
    FreezePlay();
    StartTask(CoFinish());
}

// Stops control by disabling components and leaves game time running, which the waits in CoFinish
// depend on. A missing player or hub is skipped.
void GameEndController::FreezePlay() {
    if (GameObject* player = GameObject::FindWithTag("Player")) {
        if (auto* body = player->GetComponent<FPSCharacterController>()) body->SetEnabled(false);
    }
    for (PlayerLookMotor* look : FindObjectsOfType<PlayerLookMotor>())
        look->SetEnabled(false);
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get()) {
        hub->ClearInteractionState();
        hub->SetEnabled(false);
    }
}

Task GameEndController::CoFinish() {
    // Without an animator or a trigger name the lead time is skipped as well, and the fade follows
    // directly.
    if (Animator* anim = carAnimator.Get(); anim && !playTrigger.empty()) {
        PlayTriggerOrState(anim, playTrigger, playTrigger, 0.05f, MissingStateFallback::Nothing);
        if (animLeadSeconds > 0) co_await WaitSeconds(animLeadSeconds);
    }
    if (ScreenFader* f = fader.Get()) {
        co_await f->FadeIn(fadeInSeconds);
    } else {
        // Without a fader the task still yields once, so the panel can't appear within the
        // StartFinishSequence call itself.
        co_await NextFrame();
    }
    if (blackHoldSeconds > 0) co_await WaitSeconds(blackHoldSeconds);

    // Built before ReportWin closes the run, so the coins are read while it is still open. It also
    // comes after the waits, so with useTimeSinceLevelLoad on, the animation, fade and black hold
    // count towards the elapsed time.
    const GameOverSummary summary = BuildSummary(true);
    // The records first: the statistics' listener fills the panel too, and the winning summary
    // must be the one left on it.
    ReportWin();
    finished_ = true;
    if (GameOverUIController* ui = gameOverUI.Get()) {
        ui->Show(summary);
    } else {
        Log::Error("[GameEnd] GameOverUIController atanmadı!");
    }
}

// Each of the three services may be absent without keeping the others from their report.
void GameEndController::ReportWin() {
    if (RoundScoreManager* round = RoundScoreManager::Instance.Get()) round->CloseRun();
    if (StatsManager* stats = StatsManager::Instance.Get()) stats->EndRun(true);
    if (RunSessionTracker* tracker = RunSessionTracker::Instance.Get(); tracker && tracker->IsStarted())
        tracker->FinishAndPersist("Victory");
}

// Each second costs one point, down to zero: with a maximum of 1000, 90.5 seconds round to 90 and
// leave 910, while 1200 seconds leave 0.
int32_t GameEndController::TimePoints(int32_t maxTimeScore, float seconds) {
    const double rounded = std::nearbyint(static_cast<double>(seconds));  // halves to even
    return Saturate(std::max<int64_t>(0, static_cast<int64_t>(maxTimeScore) - static_cast<int64_t>(rounded)));
}

GameOverSummary GameEndController::BuildSummary(bool victory) const {
    const float seconds =
        useTimeSinceLevelLoad ? static_cast<float>(Time::time() - loadedAt_) : manualElapsedSeconds;
    const RoundScoreManager* round = RoundScoreManager::Instance.Get();
    // A present round manager wins even when its count is 0; manualCoins serves only when there is
    // none.
    const int32_t coins = std::max(0, round ? round->CoinsThisRun() : manualCoins);
    GameOverSummary s;
    s.victory = victory;
    s.elapsedSeconds = std::max(0.0f, seconds);
    s.timePoints = TimePoints(maxTimeScore, s.elapsedSeconds);
    s.coins = coins;
    // Widened before the multiplication: 50,000 coins at 50,000 points each make 2,500,000,000,
    // too much for 32 bits, and are held at 2,147,483,647.
    s.coinPoints = Saturate(static_cast<int64_t>(coins) * coinPointPerCoin);
    s.totalPoints = Saturate(static_cast<int64_t>(s.coinPoints) + s.timePoints);
    return s;
}

// Must be called before CoFinish builds the summary to have an effect. The time is used only with
// useTimeSinceLevelLoad off, and negative values become 0.
void GameEndController::SetRunData(float elapsedSeconds, int32_t coins) {
    manualCoins = std::max(0, coins);
    manualElapsedSeconds = std::max(0.0f, elapsedSeconds);
}
