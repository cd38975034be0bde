#include "meta/Achievements/AchievementManager.h"

engine::Ref<AchievementManager> AchievementManager::Instance;
