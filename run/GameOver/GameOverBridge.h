// GameOverBridge: turns the statistics' end of a run into the game-over panel: time and coin
// points by the mode's score settings, and the statistics' own score as the total. Listens only
// while enabled, and only when the statistics exist at that moment.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "run/GameOver/GameOverSummary.h"
#include "run/Stats/StatsRecords.h"

class GameOverUIController;

class GameOverBridge : public engine::Behaviour {
public:
    engine::Ref<GameOverUIController> ui;

    void OnRunEnded(const LastRunSummary& last);
    // The summary `OnRunEnded` shows for `last` under `config` (none: every value 0).
    static GameOverSummary SummaryFor(const LastRunSummary& last, const ModeScoreConfig* config);
    // Shows the statistics' last run again (a designer's check).
    void TestShow();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription runEnded_;
};
