/*
 * Keeps the totals of each mode in `data` and writes them out whole as JSON. Awake loads them;
 * BeginRun opens a run, AddGold counts into it, and EndRun scores it, adds it to the mode's
 * totals, saves and tells the listeners. GetModeStats hands out a copy, so EndRun and the
 * redeeming of coins must pass their edited copy to PutModeStats before Save, or the change is
 * lost.
 */
#include "run/Stats/StatsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "meta/Achievements/AchievementsEvents.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "run/DifficultMode/DifficultyManager.h"
#include "run/StoredRecords/UnreadableRecord.h"

using namespace engine;

Ref<StatsManager> StatsManager::Instance;

ENGINE_COMPONENT(StatsManager) {
    type.Order(-50);
    type.Field("scoreConfigs", &StatsManager::scoreConfigs);
    type.Field("coinToScoreRate", &StatsManager::coinToScoreRate);
    type.Field("spendCoinsOnRedeem", &StatsManager::spendCoinsOnRedeem);
    type.Field("countRedeemedCoinsAsGold", &StatsManager::countRedeemedCoinsAsGold);
    type.Field("prefsKey", &StatsManager::prefsKey);
    type.Operation("EndRun", &StatsManager::EndRun);
    type.Operation("AddGold", &StatsManager::AddGold);
    type.Operation("Dev_AddScoreAllModes", &StatsManager::Dev_AddScoreAllModes);
}

namespace {

// Counters are added in 64 bits and clamped here, so a full counter stays at the int32 limit
// instead of wrapping negative.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::vector<ModeScoreConfig> StatsManager::DefaultScoreConfigs() {
    return {{DifficultyMode::Kolay, 100, 0, 20, 10, 1},  {DifficultyMode::Normal, 200, 0, 25, 12, 1},
            {DifficultyMode::Zor, 300, 25, 30, 14, 2},   {DifficultyMode::Tehlikeli, 500, 50, 35, 16, 3},
            {DifficultyMode::Vurlo, 700, 75, 40, 18, 3}, {DifficultyMode::Hayalet, 800, 100, 45, 20, 4}};
}

void StatsManager::Awake() {
    // A later instance stops here, before it loads anything or is kept across scenes.
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
    Load();
}

void StatsManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the registered instance.
    if (Instance.Get() == this) Instance = nullptr;
}

StatsData StatsManager::NewRecord() {
    StatsData d;
    CompleteModes(d);
    return d;
}

// Appends a default entry for each known mode that has none and leaves existing entries as they
// are, so a record with gaps becomes complete without losing totals.
void StatsManager::CompleteModes(StatsData& d) {
    for (const DifficultyMode mode : kAllDifficultyModes) {
        const bool present = std::any_of(d.modes.begin(), d.modes.end(),
                                         [mode](const ModeEntry& e) { return e.mode == mode; });
        if (!present) d.modes.push_back({mode, ModeStats::CreateDefault()});
    }
}

void StatsManager::Load() {
    // Without a stored key, `data` keeps what it holds and is only completed below. An empty
    // stored text starts afresh without a backup, as there is nothing to keep.
    if (Prefs::HasKey(prefsKey)) {
        const std::string text = Prefs::GetString(prefsKey);
        std::optional<StatsData> parsed;
        if (!text.empty()) parsed = StatsDataFromJson(text);
        if (parsed) {
            data = std::move(*parsed);
        } else {
            if (!text.empty()) KeepUnreadableRecord(prefsKey, text, "[Stats]");
            data = StatsData{};
        }
    }
    CompleteModes(data);
}

void StatsManager::Save() {
    Prefs::SetString(prefsKey, StatsDataToJson(data));
    Prefs::Save();
}

void StatsManager::ResetAll() {
    // Memory is reset along with the key, since the next Save would otherwise write the old totals
    // back. An open run stays open, and its EndRun stores a record again.
    data = NewRecord();
    Prefs::DeleteKey(prefsKey);
    Prefs::Save();
}

// The first config for the mode wins. A mode without one gets the default values of
// ModeScoreConfig, so scoring works with an incomplete list.
ModeScoreConfig StatsManager::GetConfig(DifficultyMode mode) const {
    for (const ModeScoreConfig& c : scoreConfigs) {
        if (c.mode == mode) return c;
    }
    ModeScoreConfig fallback;
    fallback.mode = mode;
    return fallback;
}

// With a win base of 200, 25 points per minute, a cap of 12 minutes and a gold rate of 1, a win
// after 120 s with 30 gold gives 200 + 30 + 25 * 10 = 480.
int32_t StatsManager::ComputeSessionScore(DifficultyMode mode, bool success, float seconds,
                                          int32_t gold) const {
    const ModeScoreConfig c = GetConfig(mode);
    const float minutes = seconds / 60.0f;
    // Time past the cap brings a bonus of 0, not a penalty.
    const float remaining = std::max(0.0f, c.timeBonusCapMinutes - minutes);
    const int64_t timeBonus = RoundHalfToEven(c.timeBonusPerMinute * remaining);
    const int64_t goldPart = c.goldToScore < 0 ? 0 : static_cast<int64_t>(gold) * c.goldToScore;
    const int64_t score = static_cast<int64_t>(success ? c.baseWin : c.baseFail) + goldPart + timeBonus;
    return Saturate(std::max<int64_t>(score, 0));
}

void StatsManager::BeginRun(DifficultyMode mode) {
    // A run still open is closed as a loss first. This must come before the lines below, because
    // EndRun reads the old mode, gold and start time.
    if (inRun_) EndRun(false);
    currentMode_ = mode;
    sessionGold_ = 0;
    startTimeUnscaled_ = Time::realtimeSinceStartup();
    inRun_ = true;
}

float StatsManager::CurrentRunSeconds() const {
    if (!inRun_) return 0;
    return static_cast<float>(std::max(0.0, Time::realtimeSinceStartup() - startTimeUnscaled_));
}

void StatsManager::AddGold(int32_t amount) {
    if (!inRun_) return;
    // Negative amounts count as 0, so the gold of a run never goes down.
    sessionGold_ = Saturate(static_cast<int64_t>(sessionGold_) + std::max(0, amount));
}

ModeStats StatsManager::GetModeStats(DifficultyMode mode) {
    for (const ModeEntry& e : data.modes) {
        if (e.mode == mode) return e.stats;
    }
    data.modes.push_back({mode, ModeStats::CreateDefault()});
    return data.modes.back().stats;
}

void StatsManager::PutModeStats(DifficultyMode mode, const ModeStats& stats) {
    for (ModeEntry& e : data.modes) {
        if (e.mode == mode) {
            e.stats = stats;
            return;
        }
    }
    data.modes.push_back({mode, stats});
}

void StatsManager::EndRun(bool success) {
    if (!inRun_) return;
    const float seconds =
        static_cast<float>(std::max(0.0, Time::realtimeSinceStartup() - startTimeUnscaled_));
    // Raised while the run is still open and before its numbers are added to the totals.
    AchievementsEvents::RunEnded(success, currentMode_, seconds);
    ModeStats s = GetModeStats(currentMode_);
    const int32_t score = ComputeSessionScore(currentMode_, success, seconds, sessionGold_);
    s.sessions = Saturate(static_cast<int64_t>(s.sessions) + 1);
    if (success) {
        s.wins = Saturate(static_cast<int64_t>(s.wins) + 1);
    } else {
        s.losses = Saturate(static_cast<int64_t>(s.losses) + 1);
    }
    s.totalSeconds += seconds;
    s.totalGold = Saturate(static_cast<int64_t>(s.totalGold) + sessionGold_);
    s.totalScore = Saturate(static_cast<int64_t>(s.totalScore) + score);
    // A negative best time means no win yet, so the first win sets it; losses never touch it.
    if (success && (s.bestTimeSeconds < 0 || seconds < s.bestTimeSeconds)) s.bestTimeSeconds = seconds;
    PutModeStats(currentMode_, s);
    // The run is closed and saved before the event below. A listener that calls BeginRun from the
    // event would otherwise end this run a second time, as a loss.
    inRun_ = false;
    Save();
    LastRun = {currentMode_, success, seconds, sessionGold_, score};
    OnRunEnded.Raise(LastRun);
}

float StatsManager::GetSuccessRate(DifficultyMode mode) {
    const ModeStats s = GetModeStats(mode);
    // With no sessions the divisor is 1, which gives a rate of 0 instead of a division by zero.
    return static_cast<float>(s.wins) / static_cast<float>(s.sessions == 0 ? 1 : s.sessions);
}

int32_t StatsManager::GetOverallScore() const {
    // The sum runs in 64 bits and is clamped once at the end, so the order of the modes cannot
    // change the result.
    int64_t sum = 0;
    for (const ModeEntry& e : data.modes)
        sum += e.stats.totalScore;
    return Saturate(sum);
}

int32_t StatsManager::GetOverallGold() const {
    int64_t sum = 0;
    for (const ModeEntry& e : data.modes)
        sum += e.stats.totalGold;
    return Saturate(sum);
}

float StatsManager::GetOverallSeconds() const {
    float sum = 0;
    for (const ModeEntry& e : data.modes)
        sum += e.stats.totalSeconds;
    return sum;
}

int32_t StatsManager::RedeemWalletCoinsToScore(DifficultyMode targetMode, int32_t amount,
                                               std::optional<bool> spendCoinsOverride) {
    CoinWallet* wallet = CoinWallet::Instance.Get();
    if (!wallet) {
        Log::Warning("[Stats] CoinWallet bulunamadı.");
        return 0;
    }
    const int32_t balance = wallet->Coins();
    if (balance <= 0) return 0;
    // With a balance of 50, an amount of 20 takes 20, while 0, -5 and 80 each take all 50. At a
    // rate of 10, those 20 coins add 200 score.
    const int32_t n = amount > 0 && amount < balance ? amount : balance;
    const int32_t gain = coinToScoreRate < 0 ? 0 : Saturate(static_cast<int64_t>(n) * coinToScoreRate);
    ModeStats s = GetModeStats(targetMode);
    s.totalScore = Saturate(static_cast<int64_t>(s.totalScore) + gain);
    if (countRedeemedCoinsAsGold) s.totalGold = Saturate(static_cast<int64_t>(s.totalGold) + n);
    PutModeStats(targetMode, s);
    // A choice passed by the caller wins over the spendCoinsOnRedeem field.
    if (spendCoinsOverride.value_or(spendCoinsOnRedeem)) (void)wallet->Spend(n);
    Save();
    return gain;
}

int32_t StatsManager::RedeemWalletToCurrentMode(int32_t amount, std::optional<bool> spendCoinsOverride) {
    const DifficultyManager* manager = DifficultyManager::Instance.Get();
    // The mode comes from the difficulty manager, not from currentMode_, which belongs to the last
    // run begun here. Without a manager the score goes to Kolay.
    return RedeemWalletCoinsToScore(manager ? manager->CurrentMode : DifficultyMode::Kolay, amount,
                                    spendCoinsOverride);
}

void StatsManager::Dev_AddScoreAllModes(int32_t amountPerMode) {
    if (amountPerMode <= 0) return;
    // Edits the entries in place, so no PutModeStats is needed; only the score changes, not
    // sessions or gold.
    for (ModeEntry& e : data.modes)
        e.stats.totalScore = Saturate(static_cast<int64_t>(e.stats.totalScore) + amountPerMode);
    Save();
}
