/*
 * Runs one round from BeginRun to EndRun or CloseRun, with running_ as the guard that lets a round
 * be closed once. EndRun turns elapsed time and coins into a summary and shows it on the panel it
 * finds, whereas CloseRun just stops the round. Sums and products are formed in 64 bits and then
 * clamped.
 */
#include "run/GameOver/RoundScoreManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "run/GameOver/GameOverUIController.h"

using namespace engine;

Ref<RoundScoreManager> RoundScoreManager::Instance;

void RoundScoreManager::TimeBracket::Reflect(StructBuilder<TimeBracket>& s) {
    s.Field("minSec", &TimeBracket::minSec);
    s.Field("maxSec", &TimeBracket::maxSec);
    s.Field("points", &TimeBracket::points);
}

ENGINE_COMPONENT(RoundScoreManager) {
    type.Field("timeBrackets", &RoundScoreManager::timeBrackets);
    type.Field("pointsPerCoin", &RoundScoreManager::pointsPerCoin);
    type.Field("beginOnStart", &RoundScoreManager::beginOnStart);
    type.Operation("BeginRun", &RoundScoreManager::BeginRun);
    type.Operation("RegisterCoinPickup", &RoundScoreManager::RegisterCoinPickup);
    type.Operation("EndRun", &RoundScoreManager::EndRun);
}

namespace {
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void RoundScoreManager::Awake() {
    (void)ClaimFirstInstance(this, Instance);
}

void RoundScoreManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void RoundScoreManager::Start() {
    if (beginOnStart) BeginRun();
}

void RoundScoreManager::BeginRun() {
    runStartTime_ = Time::time();
    running_ = true;
    coinsThisRun_ = 0;
}

void RoundScoreManager::RegisterCoinPickup(int32_t amount) {
    // Negative amounts count as 0. Coins are counted whether or not a round is running, and
    // BeginRun sets them back to 0.
    coinsThisRun_ = Saturate(static_cast<int64_t>(coinsThisRun_) + std::max(0, amount));
}

float RoundScoreManager::Elapsed() const {
    return running_ ? static_cast<float>(Time::time() - runStartTime_) : 0.0f;
}

int32_t RoundScoreManager::EvaluateTimePoints(float t) const {
    for (const TimeBracket& b : timeBrackets) {
        // The upper bound is exclusive, so with the default brackets exactly 50 seconds falls in
        // the second and gives 200. Where brackets overlap, the earlier one wins.
        if (b.minSec <= t && t < b.maxSec) return b.points;
    }
    int32_t best = 0;
    // The first entry seeds the maximum, so a list of purely negative points gives its largest
    // entry and not 0. With the defaults, 10000 seconds matches nothing and gets 350.
    for (size_t i = 0; i < timeBrackets.size(); ++i)
        best = i == 0 ? timeBrackets[i].points : std::max(best, timeBrackets[i].points);
    return best;
}

bool RoundScoreManager::CloseRun() {
    if (!running_) return false;
    running_ = false;
    return true;
}

void RoundScoreManager::EndRun(bool victory) {
    // Computed directly because Elapsed returns 0 once CloseRun has cleared running_.
    const float t = static_cast<float>(Time::time() - runStartTime_);
    if (!CloseRun()) return;
    GameOverSummary s;
    s.victory = victory;
    s.elapsedSeconds = t;
    s.coins = coinsThisRun_;
    s.timePoints = EvaluateTimePoints(t);
    s.coinPoints = Saturate(static_cast<int64_t>(coinsThisRun_) * pointsPerCoin);
    // With the defaults, 75 seconds and 12 coins give 200 + 120 = 320.
    s.totalPoints = Saturate(static_cast<int64_t>(s.timePoints) + s.coinPoints);
    // The search includes inactive objects, so a controller that is still hidden is found; without
    // one the round closes unseen.
    if (GameOverUIController* ui = FindObjectOfType<GameOverUIController>(true)) ui->Show(s);
}
