// DifficultyProfile: one difficulty mode's values (content/Data/Difficulty/<Mode>.json). Thirteen
// of them are copied onto every enemy when a scene loads or the mode changes; the enemy reads
// `enemyCannotDetectPlayer` live; the player's ghost mode reads the last two.
#pragma once

#include <cstdint>

#include "engine/core/Assets.h"

class DifficultyProfile final : public engine::DataAsset {
public:
    float viewDistance = 12.0f;   // metres
    float viewAngle = 70.0f;      // degrees, half-angle of the view cone
    float hearingRadius = 8.0f;   // metres
    float patrolSpeed = 2.0f;     // metres per second
    float chaseSpeed = 3.8f;      // metres per second
    float attackRange = 1.8f;     // metres
    float attackCooldown = 1.2f;  // seconds of game time
    bool flashlightStunEnabled = true;
    float stunBuildRate = 1.2f;  // stun per second in the light
    float stunThreshold = 2.0f;
    float stunDuration = 2.5f;                  // seconds of game time
    float flashlightEffectiveDistance = 10.0f;  // metres
    float lookAlignmentNeeded = 0.85f;          // cosine, 0..1
    bool enemyCannotDetectPlayer = false;
    bool playerPassThroughWalls = false;
    uint32_t ghostPassThroughLayers = 0;  // layer mask the player passes through in ghost mode
};
