// AchievementManager: the achievements service that keeps the lifetime progress counters in the
// preferences store. Game code feeds it only through AchievementsEvents; every counted report
// writes all counters, flushes, then raises OnAnyProgressChanged. A single instance that survives
// scene changes. The achievement definitions and their claims are not kept here yet.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "run/DifficultMode/DifficultyMode.h"

class AchievementManager : public engine::Behaviour {
public:
    static constexpr const char* K_SESSIONS = "ACH_SESSIONS";
    static constexpr const char* K_INVIS = "ACH_INVIS";
    static constexpr const char* K_STUNS = "ACH_STUNS";
    static constexpr const char* K_DAYSLOST = "ACH_DAYSLOST";
    static constexpr const char* K_MINUTES = "ACH_MINUTES";
    static constexpr const char* K_WINSANY = "ACH_WINS_ANY";
    static constexpr const char* K_WINSZOR = "ACH_WINS_ZOR";
    static constexpr const char* K_COINS_GET = "ACH_COINS_GET";
    static constexpr const char* K_COINS_XCHG = "ACH_COINS_XCHG";
    static constexpr const char* K_UP_TOTAL = "ACH_UP_TOTAL";

    static engine::Ref<AchievementManager> Instance;

    // Lifetime counters, loaded at creation.
    int32_t sessions = 0, invisUses = 0, enemyStuns = 0, daysLost = 0, winsAny = 0, winsZor = 0;
    int32_t coinsCollected = 0, coinsConverted = 0, upgradesTotal = 0;
    float minutesPlayed = 0;  // minutes of real time
    std::map<DifficultyMode, int32_t> playsPerMode;

    engine::Event<> OnAnyProgressChanged;

    void Awake() override;

    void ReportSessionStarted();
    void ReportModePlayed(DifficultyMode mode);
    void ReportInvisibilityUsed();
    void ReportEnemyStunned();
    void ReportDayLost();
    // Adds max(0, seconds) / 60 minutes; a success also counts a win (and one on Zor).
    void ReportRunEnded(bool success, DifficultyMode mode, float seconds);
    // Amounts of 0 or less are ignored: nothing is saved and nothing raised.
    void ReportCoinsCollected(int amount);
    void ReportCoinsConverted(int amount);
    // The upgrades total becomes at least the sum of the three upgrade levels; nothing without
    // an upgrades service.
    void ReportUpgradesSnapshot();
    // Writes every counter, then flushes the store.
    void Save();

    // "ACH_PLAYS_" followed by the mode's name ("ACH_PLAYS_Zor").
    static std::string ModeKey(DifficultyMode mode);

private:
    void SaveAndRaise();
};
