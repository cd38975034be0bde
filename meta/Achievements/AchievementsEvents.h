// AchievementsEvents: the one door through which game code reports achievement progress. Each
// report goes to the achievements service and does nothing at all when there is none, so any
// component may report without checking. Main thread only; nothing is queued.
#pragma once

#include "run/DifficultMode/DifficultyMode.h"

class AchievementsEvents {
public:
    static void SessionStarted();
    static void ModePlayed(DifficultyMode mode);
    static void InvisibilityUsed();
    static void EnemyStunned();
    static void DayLost();
    // `seconds` of real time the run lasted.
    static void RunEnded(bool success, DifficultyMode mode, float seconds);
    static void CoinsCollected(int amount);
    static void CoinsConverted(int amount);
    static void UpgradesChanged();
};
