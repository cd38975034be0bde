/*
 * Listens for the end of a run in the statistics, finds the score settings of that run's mode,
 * builds a summary from both and passes it to the panel. The subscription lives from OnEnable to
 * OnDisable. SummaryFor uses nothing but its arguments, so it can be called without a scene.
 */
#include "run/GameOver/GameOverBridge.h"

#include <algorithm>
#include <limits>

#include "engine/core/Reflection.h"
#include "run/GameOver/GameOverUIController.h"
#include "run/Stats/StatsManager.h"

using namespace engine;

ENGINE_COMPONENT(GameOverBridge) {
    type.Field("ui", &GameOverBridge::ui);
    type.Operation("TestShow", &GameOverBridge::TestShow);
}

void GameOverBridge::OnEnable() {
    if (StatsManager* stats = StatsManager::Instance.Get())
        runEnded_ = stats->OnRunEnded.Subscribe([this](const LastRunSummary& last) { OnRunEnded(last); });
}

void GameOverBridge::OnDisable() {
    runEnded_.Reset();
}

GameOverSummary GameOverBridge::SummaryFor(const LastRunSummary& last, const ModeScoreConfig* config) {
    GameOverSummary s;
    s.victory = last.success;
    s.elapsedSeconds = last.seconds;
    s.coins = last.gold;
    if (config && config->timeBonusCapMinutes > 0) {
        // With a cap of 10 minutes and 30 points per minute, a run of 240 seconds leaves 6 minutes
        // and earns 180; a run past the cap earns 0.
        const float remaining = std::max(0.0f, config->timeBonusCapMinutes - last.seconds / 60.0f);
        s.timePoints = static_cast<int32_t>(
            std::clamp<int64_t>(RoundHalfToEven(config->timeBonusPerMinute * remaining),
                                std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    if (config) {
        // Widened before multiplying, so a large product is clamped instead of overflowing 32
        // bits; a negative factor counts as 0.
        const int64_t coins = static_cast<int64_t>(std::max(0, config->goldToScore)) * last.gold;
        s.coinPoints = static_cast<int32_t>(std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(),
                                                                std::numeric_limits<int32_t>::max()));
    }
    // Taken from the statistics and not summed here, so it need not equal timePoints plus
    // coinPoints.
    s.totalPoints = last.scoreAwarded;
    return s;
}

void GameOverBridge::OnRunEnded(const LastRunSummary& last) {
    GameOverUIController* panel = ui.Get();
    if (!panel) return;
    const ModeScoreConfig* config = nullptr;
    if (const StatsManager* stats = StatsManager::Instance.Get()) {
        for (const ModeScoreConfig& c : stats->scoreConfigs) {
            // The first entry for the mode wins. Without one, config stays null and both point
            // lines are 0, while time, coins and total still come from the run.
            if (c.mode == last.mode) {
                config = &c;
                break;
            }
        }
    }
    panel->Show(SummaryFor(last, config));
}

void GameOverBridge::TestShow() {
    const StatsManager* stats = StatsManager::Instance.Get();
    if (stats && ui) OnRunEnded(stats->LastRun);
}
