/*
 * Registers the profile's sixteen values by name with the engine's reflection. A name is a
 * separate string from its member, so renaming the member alone leaves the registered name as it
 * was.
 */
#include "run/DifficultMode/DifficultyProfile.h"

#include "engine/core/Reflection.h"

ENGINE_DATA_ASSET(DifficultyProfile) {
    type.Field("viewDistance", &DifficultyProfile::viewDistance);
    // Being a half-angle, the default 70 opens a cone 140 degrees wide.
    type.Field("viewAngle", &DifficultyProfile::viewAngle);
    type.Field("hearingRadius", &DifficultyProfile::hearingRadius);
    type.Field("patrolSpeed", &DifficultyProfile::patrolSpeed);
    type.Field("chaseSpeed", &DifficultyProfile::chaseSpeed);
    type.Field("attackRange", &DifficultyProfile::attackRange);
    type.Field("attackCooldown", &DifficultyProfile::attackCooldown);
    type.Field("flashlightStunEnabled", &DifficultyProfile::flashlightStunEnabled);
    type.Field("stunBuildRate", &DifficultyProfile::stunBuildRate);
    // At the default build rate of 1.2 per second, 2.0 takes about 1.7 seconds of build-up.
    type.Field("stunThreshold", &DifficultyProfile::stunThreshold);
    type.Field("stunDuration", &DifficultyProfile::stunDuration);
    type.Field("flashlightEffectiveDistance", &DifficultyProfile::flashlightEffectiveDistance);
    // A larger cosine means a narrower angle: 0.85 is about 32 degrees.
    type.Field("lookAlignmentNeeded", &DifficultyProfile::lookAlignmentNeeded);
    type.Field("enemyCannotDetectPlayer", &DifficultyProfile::enemyCannotDetectPlayer);
    type.Field("playerPassThroughWalls", &DifficultyProfile::playerPassThroughWalls);
    type.Field("ghostPassThroughLayers", &DifficultyProfile::ghostPassThroughLayers);
}
