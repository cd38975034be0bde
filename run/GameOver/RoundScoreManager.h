// RoundScoreManager: the game scene's round score. Times the round on game time from scene start,
// counts the coins picked up in it, and when the round is closed gives the game-over panel time
// points by bracket and ten points per coin. The scene's first instance wins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class StructBuilder;
}

class RoundScoreManager : public engine::Behaviour {
public:
    // Matches a round time t when minSec <= t < maxSec (seconds of game time).
    struct TimeBracket {
        float minSec = 0;
        float maxSec = 50;
        int32_t points = 100;
        static void Reflect(engine::StructBuilder<TimeBracket>& s);
    };

    static engine::Ref<RoundScoreManager> Instance;

    std::vector<TimeBracket> timeBrackets = {{0, 50, 100}, {50, 120, 200}, {120, 9999, 350}};
    int32_t pointsPerCoin = 10;
    bool beginOnStart = true;

    void BeginRun();
    void RegisterCoinPickup(int32_t amount);
    // Closes a running round and shows it on the scene's game-over panel; nothing when not running.
    void EndRun(bool victory);
    // Closes a running round without showing it (the victory shows its own summary); the coins
    // stay readable. False when no round was running.
    bool CloseRun();
    // The first matching bracket's points; with none, the largest points of the list (0 if empty).
    int32_t EvaluateTimePoints(float seconds) const;
    float Elapsed() const;
    int32_t CoinsThisRun() const { return coinsThisRun_; }
    bool IsRunning() const { return running_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    double runStartTime_ = 0;  // game time
    bool running_ = false;
    int32_t coinsThisRun_ = 0;
};
