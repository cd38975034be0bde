// GameOverSummary: what the game-over panel shows of one finished run.
#pragma once

#include <cstdint>

struct GameOverSummary {
    bool victory = false;
    float elapsedSeconds = 0;
    int32_t coins = 0;
    int32_t timePoints = 0;
    int32_t coinPoints = 0;
    int32_t totalPoints = 0;  // the run's total, the value the cumulative score grows by
};
