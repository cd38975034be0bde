// AchievementManager: the achievements service that keeps the progress counters. Only its report
// entry points exist so far, and they do nothing; nothing sets Instance yet, so every report through
// AchievementsEvents is dropped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "run/DifficultMode/DifficultyMode.h"

class AchievementManager : public engine::Behaviour {
public:
    static engine::Ref<AchievementManager> Instance;

    void ReportSessionStarted() {}
    void ReportModePlayed(DifficultyMode /*mode*/) {}
    void ReportInvisibilityUsed() {}
    void ReportEnemyStunned() {}
    void ReportDayLost() {}
    void ReportRunEnded(bool /*success*/, DifficultyMode /*mode*/, float /*seconds*/) {}
    void ReportCoinsCollected(int /*amount*/) {}
    void ReportCoinsConverted(int /*amount*/) {}
    void ReportUpgradesSnapshot() {}
};
