/*
 * Loads the lifetime counters once, when the surviving instance wakes, and from then on treats the
 * members as the truth and the store as their copy. Each report changes its counter, then goes
 * through SaveAndRaise, which writes the whole set and tells the listeners.
 */
#include "meta/Achievements/AchievementManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "player/Player/PlayerUpgrades.h"

using namespace engine;

Ref<AchievementManager> AchievementManager::Instance;

ENGINE_COMPONENT(AchievementManager) {}

namespace {

// The modes whose play counts are loaded. One left out would start from zero, and its first report
// would overwrite the stored count.
constexpr DifficultyMode kModes[] = {DifficultyMode::Vurlo, DifficultyMode::Hayalet,
                                     DifficultyMode::Kolay, DifficultyMode::Normal,
                                     DifficultyMode::Zor,   DifficultyMode::Tehlikeli};

// These names end up in the store's keys, so changing one cuts the mode off from its saved count.
const char* ModeName(DifficultyMode mode) {
    switch (mode) {
        case DifficultyMode::Vurlo:
            return "Vurlo";
        case DifficultyMode::Hayalet:
            return "Hayalet";
        case DifficultyMode::Kolay:
            return "Kolay";
        case DifficultyMode::Normal:
            return "Normal";
        case DifficultyMode::Zor:
            return "Zor";
        case DifficultyMode::Tehlikeli:
            return "Tehlikeli";
    }
    return "Unknown";
}

// Counters come from the store as they are; one at the top stays there instead of wrapping round.
void Bump(int32_t& counter, int32_t by) {
    // Added in 64 bits, since 2147483647 + 1 would overflow in 32; the clamp then keeps
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(counter) + by;
    counter = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string AchievementManager::ModeKey(DifficultyMode mode) {
    return std::string("ACH_PLAYS_") + ModeName(mode);
}

void AchievementManager::Awake() {
    // A second instance removes its whole object and returns before it loads anything, leaving the
    // first in charge.
    if (AchievementManager* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());
    // Loading must come before any report: Save writes every counter, so unloaded zeros would
    // replace the stored progress.
    sessions = Prefs::GetInt(K_SESSIONS, 0);
    invisUses = Prefs::GetInt(K_INVIS, 0);
    enemyStuns = Prefs::GetInt(K_STUNS, 0);
    daysLost = Prefs::GetInt(K_DAYSLOST, 0);
    minutesPlayed = Prefs::GetFloat(K_MINUTES, 0.0f);
    winsAny = Prefs::GetInt(K_WINSANY, 0);
    winsZor = Prefs::GetInt(K_WINSZOR, 0);
    coinsCollected = Prefs::GetInt(K_COINS_GET, 0);
    coinsConverted = Prefs::GetInt(K_COINS_XCHG, 0);
    upgradesTotal = Prefs::GetInt(K_UP_TOTAL, 0);
    for (DifficultyMode mode : kModes)
        playsPerMode[mode] = Prefs::GetInt(ModeKey(mode), 0);
}

void AchievementManager::Save() {
    Prefs::SetInt(K_SESSIONS, sessions);
    Prefs::SetInt(K_INVIS, invisUses);
    Prefs::SetInt(K_STUNS, enemyStuns);
    Prefs::SetInt(K_DAYSLOST, daysLost);
    Prefs::SetFloat(K_MINUTES, minutesPlayed);
    Prefs::SetInt(K_WINSANY, winsAny);
    Prefs::SetInt(K_WINSZOR, winsZor);
    Prefs::SetInt(K_COINS_GET, coinsCollected);
    Prefs::SetInt(K_COINS_XCHG, coinsConverted);
    Prefs::SetInt(K_UP_TOTAL, upgradesTotal);
    for (const auto& [mode, plays] : playsPerMode)
        Prefs::SetInt(ModeKey(mode), plays);
    Prefs::Save();
}

void AchievementManager::SaveAndRaise() {
    // Saved first, so listeners run when the store already holds the new values.
    Save();
    OnAnyProgressChanged.Raise();
}

void AchievementManager::ReportSessionStarted() {
    Bump(sessions, 1);
    SaveAndRaise();
}

void AchievementManager::ReportModePlayed(DifficultyMode mode) {
    // The map creates a missing mode at zero before it is counted.
    Bump(playsPerMode[mode], 1);
    SaveAndRaise();
}

void AchievementManager::ReportInvisibilityUsed() {
    Bump(invisUses, 1);
    SaveAndRaise();
}

void AchievementManager::ReportEnemyStunned() {
    Bump(enemyStuns, 1);
    SaveAndRaise();
}

void AchievementManager::ReportDayLost() {
    Bump(daysLost, 1);
    SaveAndRaise();
}

void AchievementManager::ReportRunEnded(bool success, DifficultyMode mode, float seconds) {
    // A run of 90 seconds adds 1.5 minutes; a negative duration adds nothing, so the total cannot
    // fall.
    minutesPlayed += std::max(0.0f, seconds) / 60.0f;
    if (success) {
        Bump(winsAny, 1);
        // A win on Zor counts twice, once in each win counter.
        if (mode == DifficultyMode::Zor) Bump(winsZor, 1);
    }
    SaveAndRaise();
}

void AchievementManager::ReportCoinsCollected(int amount) {
    if (amount <= 0) return;
    Bump(coinsCollected, amount);
    SaveAndRaise();
}

void AchievementManager::ReportCoinsConverted(int amount) {
    if (amount <= 0) return;
    Bump(coinsConverted, amount);
    SaveAndRaise();
}

void AchievementManager::ReportUpgradesSnapshot() {
    const PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get();
    if (!upgrades) return;
    // Takes a snapshot instead of adding, so repeated reports do not inflate the total. Levels 2,
    // 1 and 3 raise a stored 5 to 6; if the levels later drop, it stays at 6.
    upgradesTotal =
        std::max(upgradesTotal, upgrades->speedLevel + upgrades->invisLevel + upgrades->silenceLevel);
    SaveAndRaise();
}
