/*
 * Moves a set of enemy values between an EnemyAI, an EnemyTuning and JSON text. Two tables tie
 * each JSON name to its member and its range, and both ToJson and Parse walk them, so names cannot
 * drift apart between writing and reading. Ranges are enforced in Parse alone; FromEnemy and
 * ApplyTo copy the values as they are.
 */
#include "enemy/Enemy/EnemyTuning.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "enemy/Enemy/EnemyAI.h"

namespace {

// One numeric member of the record: its JSON name, where it lives in EnemyTuning, and the
// inclusive range a read value is clamped to.
struct NumberField {
    const char* name;
    float EnemyTuning::*member;
    float lo, hi;
};

// The numbers in stored order; the one boolean sits between chaseSpeed and stunBuildRate.
constexpr NumberField kBefore[] = {
    {"viewDistance", &EnemyTuning::viewDistance, 0, 60},
    {"viewAngle", &EnemyTuning::viewAngle, 0, 180},
    {"hearingRadius", &EnemyTuning::hearingRadius, 0, 60},
    {"chaseLoseTime", &EnemyTuning::chaseLoseTime, 0, 60},
    {"searchDuration", &EnemyTuning::searchDuration, 0, 60},
    {"attackRange", &EnemyTuning::attackRange, 0.1f, 10},
    {"attackCooldown", &EnemyTuning::attackCooldown, 0.05f, 30},
    {"patrolSpeed", &EnemyTuning::patrolSpeed, 0, 20},
    {"chaseSpeed", &EnemyTuning::chaseSpeed, 0, 20},
};
// A separate table only because the boolean is written between the two. A new number needs an
// entry in one of them as well as a line in FromEnemy and in ApplyTo.
constexpr NumberField kAfter[] = {
    {"stunBuildRate", &EnemyTuning::stunBuildRate, 0, 100},
    {"stunThreshold", &EnemyTuning::stunThreshold, 0.01f, 100},
    {"stunDuration", &EnemyTuning::stunDuration, 0, 60},
    {"flashlightEffectiveDistance", &EnemyTuning::flashlightEffectiveDistance, 0, 60},
    {"lookAlignmentNeeded", &EnemyTuning::lookAlignmentNeeded, -1, 1},
};

// Reads one member into `t`, or fills `error` and returns false. An out-of-range number is not an
// error: a viewAngle of 200 becomes 180 and an attackRange of 0 becomes 0.1.
bool ReadNumber(const nlohmann::json& j, const NumberField& f, EnemyTuning& t, std::string& error) {
    const auto it = j.find(f.name);
    if (it == j.end() || !it->is_number()) {
        error = std::string(f.name) + " is missing or not a number";
        return false;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v)) {
        error = std::string(f.name) + " is not finite";
        return false;
    }
    // Clamping happens in double, before the cast, because a finite double such as 1e300 does not
    // fit in a float.
    t.*f.member = static_cast<float>(std::clamp(v, static_cast<double>(f.lo), static_cast<double>(f.hi)));
    return true;
}

}  // namespace

EnemyTuning EnemyTuning::FromEnemy(const EnemyAI& e) {
    EnemyTuning t;
    t.viewDistance = e.viewDistance;
    t.viewAngle = e.viewAngle;
    t.hearingRadius = e.hearingRadius;
    t.chaseLoseTime = e.chaseLoseTime;
    t.searchDuration = e.searchDuration;
    t.attackRange = e.attackRange;
    t.attackCooldown = e.attackCooldown;
    t.patrolSpeed = e.patrolSpeed;
    t.chaseSpeed = e.chaseSpeed;
    t.flashlightStunEnabled = e.enableFlashlightStun;
    t.stunBuildRate = e.stunBuildRate;
    t.stunThreshold = e.stunThreshold;
    t.stunDuration = e.stunDuration;
    t.flashlightEffectiveDistance = e.flashlightEffectiveDistance;
    t.lookAlignmentNeeded = e.lookAlignmentNeeded;
    return t;
}

void EnemyTuning::ApplyTo(EnemyAI& e) const {
    e.viewDistance = viewDistance;
    e.viewAngle = viewAngle;
    e.hearingRadius = hearingRadius;
    e.chaseLoseTime = chaseLoseTime;
    e.searchDuration = searchDuration;
    e.attackRange = attackRange;
    e.attackCooldown = attackCooldown;
    e.patrolSpeed = patrolSpeed;
    e.chaseSpeed = chaseSpeed;
    e.enableFlashlightStun = flashlightStunEnabled;
    e.stunBuildRate = stunBuildRate;
    e.stunThreshold = stunThreshold;
    e.stunDuration = stunDuration;
    e.flashlightEffectiveDistance = flashlightEffectiveDistance;
    e.lookAlignmentNeeded = lookAlignmentNeeded;
}

std::string EnemyTuning::ToJson() const {
    // ordered_json keeps the members in the order they are inserted, where plain json would sort
    // them by name.
    nlohmann::ordered_json j;
    for (const NumberField& f : kBefore)
        j[f.name] = static_cast<double>(this->*f.member);
    j["flashlightStunEnabled"] = flashlightStunEnabled;
    for (const NumberField& f : kAfter)
        j[f.name] = static_cast<double>(this->*f.member);
    return j.dump();
}

std::optional<EnemyTuning> EnemyTuning::Parse(std::string_view json, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing. Members are looked up by name, so their order in the text does not matter.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    EnemyTuning t;
    for (const NumberField& f : kBefore)
        if (!ReadNumber(j, f, t, error)) return std::nullopt;
    const auto stun = j.find("flashlightStunEnabled");
    if (stun == j.end() || !stun->is_boolean()) {
        error = "flashlightStunEnabled is missing or not a boolean";
        return std::nullopt;
    }
    t.flashlightStunEnabled = stun->get<bool>();
    for (const NumberField& f : kAfter)
        if (!ReadNumber(j, f, t, error)) return std::nullopt;
    return t;
}
