/*
 * Shows a finished run and settles its total with the stored cumulative score. Show may be called
 * more than once for a run: the texts are simply rewritten, while ApplyToCumulative remembers what
 * it has already added and replaces that amount instead of adding again. The buttons are wired in
 * Awake and leave the scene by loading another or the same one. Unassigned texts, buttons and
 * panel are skipped.
 */
#include "run/GameOver/GameOverUIController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/GameOver/PersistentScoreService.h"
#include "run/RunRecords/RunSessionTracker.h"

using namespace engine;

ENGINE_COMPONENT(GameOverUIController) {
    type.Field("panel", &GameOverUIController::panel);
    type.Field("titleText", &GameOverUIController::titleText);
    type.Field("timeText", &GameOverUIController::timeText);
    type.Field("coinsText", &GameOverUIController::coinsText);
    type.Field("timePointsText", &GameOverUIController::timePointsText);
    type.Field("coinPointsText", &GameOverUIController::coinPointsText);
    type.Field("totalText", &GameOverUIController::totalText);
    type.Field("btnRestart", &GameOverUIController::btnRestart);
    type.Field("btnMainMenu", &GameOverUIController::btnMainMenu);
    type.Field("cumulativeText", &GameOverUIController::cumulativeText);
    type.Operation("OnRestart", &GameOverUIController::OnRestart);
    type.Operation("OnMainMenu", &GameOverUIController::OnMainMenu);
}

void GameOverUIController::Awake() {
    // The subscription is held in a member, which ties the listener that captures this to the
    // controller's lifetime.
    if (Button* b = btnRestart.Get()) restartClick_ = b->onClick.AddListener([this] { OnRestart(); });
    if (Button* b = btnMainMenu.Get()) menuClick_ = b->onClick.AddListener([this] { OnMainMenu(); });
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

std::string GameOverUIController::FormatTime(float seconds) {
    // NaN, infinity and negative times all read as 0, since converting them unchecked could give a
    // meaningless or undefined integer.
    const double t = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    // The upper bound keeps the cast within the 64-bit range for huge finite values.
    const int64_t whole = static_cast<int64_t>(std::min(t, 9.0e15));
    // 3725 seconds is 62 minutes and 5 seconds; the minutes wrap at 60, giving "02:05".
    return Format("{0:00}:{1:00}", (whole / 60) % 60, whole % 60);
}

void GameOverUIController::Show(const GameOverSummary& s) {
    if (GameObject* p = panel.Get()) p->SetActive(true);
    if (Text* t = titleText.Get()) t->text = s.victory ? "MİSYON BAŞARILI" : "OYUN BİTTİ";
    if (Text* t = timeText.Get()) t->text = "Süre: " + FormatTime(s.elapsedSeconds);
    if (Text* t = coinsText.Get()) t->text = Format("Toplanan Coin: {0}", s.coins);
    if (Text* t = timePointsText.Get()) t->text = Format("Süre Puanı: {0}", s.timePoints);
    if (Text* t = coinPointsText.Get()) t->text = Format("Coin Bonusu: {0}", s.coinPoints);
    if (Text* t = totalText.Get()) t->text = Format("TOPLAM PUAN (RUN): {0}", s.totalPoints);
    ApplyToCumulative(s.totalPoints);
    // The game locks the cursor for play; on desktop the panel's buttons need one the player sees.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
}

void GameOverUIController::ApplyToCumulative(int32_t totalPoints) {
    // A negative total adds nothing to the cumulative score, though totalText still shows it as it
    // is.
    const int64_t shown = std::max<int32_t>(0, totalPoints);
    // Nothing here clears the flag, so one controller instance accounts for one run.
    if (!appliedThisRun_) {
        const int64_t before = PersistentScoreService::Total();
        PersistentScoreService::Add(shown);
        // Measured from the stored totals because Add stops at the largest value; what went in can
        // be less than what was asked for.
        appliedAmount_ = PersistentScoreService::Total() - before;
        appliedThisRun_ = true;
    } else if (shown != appliedAmount_) {
        // A later source filled the panel: the run counts with the total now on screen.
        const int64_t base = std::max<int64_t>(0, PersistentScoreService::Total() - appliedAmount_);
        // If 200 was added to 1000 and 350 is shown next, base is 1200 - 200 = 1000 and the stored
        // total becomes 1350. The limit keeps base plus the amount from overflowing.
        appliedAmount_ = std::min(shown, std::numeric_limits<int64_t>::max() - base);
        PersistentScoreService::SetTotal(base + appliedAmount_);
    }
    if (Text* t = cumulativeText.Get())
        t->text = Format("GENEL TOPLAM: {0}", PersistentScoreService::Total());
}

void GameOverUIController::OnRestart() {
    const Scene& active = SceneManager::GetActiveScene();
    // A negative build index cannot be loaded by number, so the scene's name is used.
    if (active.buildIndex() >= 0) {
        SceneManager::LoadScene(active.buildIndex());
    } else {
        SceneManager::LoadScene(active.name());
    }
}

void GameOverUIController::OnMainMenu() {
    // A lost run was recorded by the day counter already; only a run still open is recorded here.
    if (RunSessionTracker* tracker = RunSessionTracker::Instance.Get(); tracker && tracker->IsStarted())
        tracker->FinishAndPersist("GameOver");
    // Score writes flush themselves; this also flushes other preferences set before the scene is
    // left.
    Prefs::Save();
    SceneManager::LoadScene("MainMenu");
}
