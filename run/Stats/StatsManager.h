// StatsManager: the player's statistics per difficulty mode (runs, wins, losses, time, gold, score,
// best winning time), kept as JSON under "STATS_V1". A run is opened when the game scene starts and
// closed with its outcome; it is scored by the mode's formula and its result is handed to every
// listener of `OnRunEnded`. Coins of the wallet can also be turned into a mode's score. The first
// instance survives scene changes; a later one destroys its own object. A stored record that
// cannot be read is kept under a backup key and the statistics start afresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "run/Stats/StatsRecords.h"

class StatsManager : public engine::Behaviour {
public:
    static engine::Ref<StatsManager> Instance;

    std::vector<ModeScoreConfig> scoreConfigs = DefaultScoreConfigs();
    int32_t coinToScoreRate = 10;
    bool spendCoinsOnRedeem = true;
    bool countRedeemedCoinsAsGold = true;
    std::string prefsKey = "STATS_V1";

    engine::Event<const LastRunSummary&> OnRunEnded;
    LastRunSummary LastRun;
    StatsData data;

    static std::vector<ModeScoreConfig> DefaultScoreConfigs();

    void BeginRun(DifficultyMode mode);
    void EndRun(bool success);
    void AddGold(int32_t amount);
    bool IsInRun() const { return inRun_; }
    DifficultyMode CurrentMode() const { return currentMode_; }
    int32_t CurrentSessionGold() const { return sessionGold_; }
    // Real seconds since the open run began; 0 without one.
    float CurrentRunSeconds() const;

    // The run's score: base for the outcome + gold x goldToScore + the time bonus (per minute
    // under the cap, rounded half to even), never negative.
    int32_t ComputeSessionScore(DifficultyMode mode, bool success, float seconds, int32_t gold) const;
    ModeScoreConfig GetConfig(DifficultyMode mode) const;
    // Appends a default entry (not stored) when the mode has none yet.
    ModeStats GetModeStats(DifficultyMode mode);
    float GetSuccessRate(DifficultyMode mode);
    int32_t GetOverallScore() const;
    int32_t GetOverallGold() const;
    float GetOverallSeconds() const;

    // Turns wallet coins into score of `targetMode`: `amount` when 0 < amount < balance, else the
    // whole balance. Returns the score added.
    int32_t RedeemWalletCoinsToScore(DifficultyMode targetMode, int32_t amount,
                                     std::optional<bool> spendCoinsOverride = std::nullopt);
    int32_t RedeemWalletToCurrentMode(int32_t amount, std::optional<bool> spendCoinsOverride = std::nullopt);
    void Dev_AddScoreAllModes(int32_t amountPerMode);
    void ResetAll();
    void Save();
    void Load();

    void Awake() override;
    void OnDestroy() override;

private:
    void PutModeStats(DifficultyMode mode, const ModeStats& stats);
    static StatsData NewRecord();
    static void CompleteModes(StatsData& data);

    bool inRun_ = false;
    DifficultyMode currentMode_ = DifficultyMode::Vurlo;
    double startTimeUnscaled_ = 0;  // real time
    int32_t sessionGold_ = 0;
};
