/*
 * Checks that the achievement reports can be called while no manager exists, and pins the integer
 * behind the difficulty values. The report test needs the engine fixture; the enum test reads
 * constants and runs as a plain test.
 */
#include "meta/Achievements/AchievementsEvents.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "meta/Achievements/AchievementManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using AchievementsEventsTest = testsupport::EngineTest;

TEST_F(AchievementsEventsTest, WithoutTheServiceEveryReportIsDroppedSilently) {
    // If a manager were alive it would take the reports, and the silence below would prove
    // nothing.
    ASSERT_FALSE(AchievementManager::Instance);
    LogCapture log;
    AchievementsEvents::SessionStarted();
    AchievementsEvents::ModePlayed(DifficultyMode::Zor);
    AchievementsEvents::InvisibilityUsed();
    AchievementsEvents::EnemyStunned();
    AchievementsEvents::DayLost();
    AchievementsEvents::RunEnded(true, DifficultyMode::Zor, 90);
    AchievementsEvents::CoinsCollected(-5);
    AchievementsEvents::CoinsConverted(3);
    AchievementsEvents::UpgradesChanged();
    EXPECT_TRUE(log.Lines().empty());
}

// Inserting or reordering an enumerator shifts these numbers, so a stored 4 would no longer mean
// Zor.
TEST(DifficultyModeTest, ValuesAreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(DifficultyMode::Vurlo), 0);
    EXPECT_EQ(static_cast<int>(DifficultyMode::Hayalet), 1);
    EXPECT_EQ(static_cast<int>(DifficultyMode::Kolay), 2);
    EXPECT_EQ(static_cast<int>(DifficultyMode::Normal), 3);
    EXPECT_EQ(static_cast<int>(DifficultyMode::Zor), 4);
    EXPECT_EQ(static_cast<int>(DifficultyMode::Tehlikeli), 5);
}

}  // namespace
