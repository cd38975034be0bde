// EnemyTuning: the fifteen enemy values the tuning panel stores under "ENEMY_TUNING_V1", as a JSON
// object with members in this order: viewDistance, viewAngle, hearingRadius, chaseLoseTime,
// searchDuration, attackRange, attackCooldown, patrolSpeed, chaseSpeed, flashlightStunEnabled,
// stunBuildRate, stunThreshold, stunDuration, flashlightEffectiveDistance, lookAlignmentNeeded.
// Reading is strict: a member that is missing, of the wrong kind or not finite refuses the record,
// and each number is clamped to the range a playable enemy needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class EnemyAI;

struct EnemyTuning {
    float viewDistance = 12;      // metres, 0..60
    float viewAngle = 70;         // degrees, half-angle, 0..180
    float hearingRadius = 8;      // metres, 0..60
    float chaseLoseTime = 3;      // seconds, 0..60
    float searchDuration = 4;     // seconds, 0..60
    float attackRange = 1.8f;     // metres, 0.1..10
    float attackCooldown = 1.2f;  // seconds, 0.05..30
    float patrolSpeed = 2;        // metres per second, 0..20
    float chaseSpeed = 3.8f;      // metres per second, 0..20
    bool flashlightStunEnabled = true;
    float stunBuildRate = 1.2f;              // per second, 0..100
    float stunThreshold = 2;                 // 0.01..100
    float stunDuration = 2.4f;               // seconds, 0..60
    float flashlightEffectiveDistance = 10;  // metres, 0..60
    float lookAlignmentNeeded = 0.85f;       // cosine, -1..1

    static EnemyTuning FromEnemy(const EnemyAI& e);
    void ApplyTo(EnemyAI& e) const;
    std::string ToJson() const;
    // The record, or nothing with `error` saying why.
    static std::optional<EnemyTuning> Parse(std::string_view json, std::string& error);
};
