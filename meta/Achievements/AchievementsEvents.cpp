/*
 * Passes each report straight to the matching method of the achievements service, in the caller's
 * own call. The service is looked up every time, so reports made before it wakes are dropped and
 * not made up for later. Checks on amounts and durations are left to the service.
 */
#include "meta/Achievements/AchievementsEvents.h"

#include "meta/Achievements/AchievementManager.h"

void AchievementsEvents::SessionStarted() {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportSessionStarted();
}

void AchievementsEvents::ModePlayed(DifficultyMode mode) {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportModePlayed(mode);
}

void AchievementsEvents::InvisibilityUsed() {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportInvisibilityUsed();
}

void AchievementsEvents::EnemyStunned() {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportEnemyStunned();
}

void AchievementsEvents::DayLost() {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportDayLost();
}

void AchievementsEvents::RunEnded(bool success, DifficultyMode mode, float seconds) {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportRunEnded(success, mode, seconds);
}

void AchievementsEvents::CoinsCollected(int amount) {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportCoinsCollected(amount);
}

void AchievementsEvents::CoinsConverted(int amount) {
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportCoinsConverted(amount);
}

void AchievementsEvents::UpgradesChanged() {
    // Carries no amount: the service reads the current upgrade levels itself, so call this after
    // the levels have changed, or the old sum is recorded.
    if (AchievementManager* m = AchievementManager::Instance.Get()) m->ReportUpgradesSnapshot();
}
