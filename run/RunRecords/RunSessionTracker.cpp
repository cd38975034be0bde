/*
 * Measures one run at a time and stores its outcome in the preferences. BeginRun notes the real
 * time, the wallet balance and the difficulty; FinishAndPersist compares them with the values at
 * the end, scores the run and writes the last run, the history and the best score. Reading goes
 * back through ResultFrom, which lets fields be absent but refuses a wrong type. BeginRun has to
 * come first for a run to have a length; without it the time is 0.
 */
#include "run/RunRecords/RunSessionTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/NetworkClock/UtcClock.h"
#include "run/StoredRecords/UnreadableRecord.h"

using namespace engine;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

Ref<RunSessionTracker> RunSessionTracker::Instance;

ENGINE_COMPONENT(RunSessionTracker) {
    type.Order(-50);
    type.Operation("BeginRun", &RunSessionTracker::BeginRun);
    type.Operation("FinishAndPersist", &RunSessionTracker::FinishAndPersist);
}

namespace {

// Without a wallet the balance counts as 0, so a run can still be started and finished.
int32_t WalletCoins() {
    const CoinWallet* wallet = CoinWallet::Instance.Get();
    return wallet ? wallet->Coins() : 0;
}

// Callers do their arithmetic in 64 bits and pass it through here, so a result stops at the int32
// limits instead of overflowing.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The ordered JSON type writes the keys in the order they are assigned here; the plain one would
// sort them by name.
OrderedJson ResultJson(const RunSessionTracker::RunResult& r) {
    OrderedJson j = OrderedJson::object();
    j["reason"] = r.reason;
    j["difficulty"] = r.difficulty;
    j["utcTicks"] = r.utcTicks;
    const Json seconds = detail::FloatToJson(r.timeSec);
    // A null from FloatToJson becomes 0, because ResultFrom accepts only a number for timeSec and
    // would otherwise reject the record.
    j["timeSec"] = seconds.is_null() ? 0.0 : seconds.get<double>();
    j["coinsStart"] = r.coinsStart;
    j["coinsEnd"] = r.coinsEnd;
    j["coinsGained"] = r.coinsGained;
    j["score"] = r.score;
    return j;
}

// Reads an optional integer. An absent field succeeds and leaves `out` at its default; a wrong
// type or a value that does not fit T fails and leaves `out` untouched.
template <class T>
bool ReadInteger(const Json& o, const char* name, T& out) {
    const auto it = o.find(name);
    if (it == o.end()) return true;
    if (!it->is_number_integer()) return false;
    // Unsigned values are compared as uint64 first, since one above the int64 maximum would turn
    // negative when read as int64.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(v);
    return true;
}

bool ReadString(const Json& o, const char* name, std::string& out) {
    const auto it = o.find(name);
    // Unlike in ReadInteger, null counts as absent here and keeps the default.
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Missing fields keep the defaults of RunResult, so an empty object is a valid result; one bad
// field rejects the whole result.
std::optional<RunSessionTracker::RunResult> ResultFrom(const Json& o) {
    if (!o.is_object()) return std::nullopt;
    RunSessionTracker::RunResult r;
    if (!ReadString(o, "reason", r.reason) || !ReadString(o, "difficulty", r.difficulty) ||
        !ReadInteger(o, "utcTicks", r.utcTicks) || !ReadInteger(o, "coinsStart", r.coinsStart) ||
        !ReadInteger(o, "coinsEnd", r.coinsEnd) || !ReadInteger(o, "coinsGained", r.coinsGained) ||
        !ReadInteger(o, "score", r.score))
        return std::nullopt;
    if (const auto it = o.find("timeSec"); it != o.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>())) return std::nullopt;
        r.timeSec = static_cast<float>(it->get<double>());
    }
    return r;
}

}  // namespace

void RunSessionTracker::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void RunSessionTracker::OnDestroy() {
    // Only the registered instance clears the reference; a duplicate being destroyed must leave
    // the surviving one in place.
    if (Instance.Get() == this) Instance = nullptr;
}

// A second call before the run is finished moves the start to now, and the earlier run leaves no
// record.
void RunSessionTracker::BeginRun(std::string difficultyName) {
    started_ = true;
    runStartRealtime_ = Time::realtimeSinceStartup();
    difficulty_ = std::move(difficultyName);
    coinsAtStart_ = WalletCoins();
}

// The time limits are exclusive: exactly 50 s already scores 150 and exactly 120 s scores 200. A
// run of 60 s with 7 coins gives 150 + 70 = 220; negative coins count as 0.
int32_t RunSessionTracker::ComputeScore(int32_t coins, float timeSec) {
    const int32_t base = timeSec < 50.0f ? 100 : timeSec < 120.0f ? 150 : 200;
    return Saturate(base + 10 * static_cast<int64_t>(std::max(0, coins)));
}

RunSessionTracker::RunResult RunSessionTracker::FinishAndPersist(std::string_view reason) {
    RunResult r;
    r.utcTicks = UtcClock::DeviceNow();
    r.coinsEnd = WalletCoins();
    const double elapsed = Time::realtimeSinceStartup() - runStartRealtime_;
    r.timeSec = started_ && elapsed >= 0 ? static_cast<float>(elapsed) : 0.0f;
    r.reason = std::string(reason);
    r.difficulty = difficulty_;
    r.coinsStart = coinsAtStart_;
    // Floored at 0, so spending more than was earned is not a negative gain: 120 coins at the
    // start and 80 at the end give 0.
    r.coinsGained = Saturate(std::max<int64_t>(0, static_cast<int64_t>(r.coinsEnd) - coinsAtStart_));
    r.score = ComputeScore(r.coinsGained, r.timeSec);

    Prefs::SetString(KEY_LAST, ToJson(r));
    // The history is loaded before its key is overwritten below, which gives LoadHistory the
    // chance to back up text it cannot read.
    RunHistory history = LoadHistory();
    history.entries.push_back(r);
    // Cuts from the front, where the oldest runs are. With 31 entries, end - 30 is begin + 1 and
    // one run goes; a longer stored list is cut to size in the same step.
    if (history.entries.size() > MAX_HIST)
        history.entries.erase(history.entries.begin(),
                              history.entries.end() - static_cast<std::ptrdiff_t>(MAX_HIST));
    Prefs::SetString(KEY_HIST, ToJson(history));
    if (Prefs::GetInt(KEY_HISCORE, 0) < r.score) Prefs::SetInt(KEY_HISCORE, r.score);
    Prefs::Save();
    started_ = false;
    return r;
}

// Gives no result both when nothing is stored and when the stored text cannot be read; a caller
// cannot tell the two apart.
std::optional<RunSessionTracker::RunResult> RunSessionTracker::GetLastRun() {
    const std::string text = Prefs::GetString(KEY_LAST);
    if (text.empty()) return std::nullopt;
    return RunResultFromJson(text);
}

int32_t RunSessionTracker::GetHighScore() {
    return Prefs::GetInt(KEY_HISCORE, 0);
}

RunSessionTracker::RunHistory RunSessionTracker::LoadHistory() {
    const std::string text = Prefs::GetString(KEY_HIST);
    if (text.empty()) return {};
    if (std::optional<RunHistory> h = RunHistoryFromJson(text)) return std::move(*h);
    KeepUnreadableRecord(KEY_HIST, text, "[Run]");
    return {};
}

std::string RunSessionTracker::ToJson(const RunResult& r) {
    return ResultJson(r).dump();
}

std::string RunSessionTracker::ToJson(const RunHistory& h) {
    OrderedJson entries = OrderedJson::array();
    for (const RunResult& r : h.entries)
        entries.push_back(ResultJson(r));
    OrderedJson root = OrderedJson::object();
    root["entries"] = std::move(entries);
    return root.dump();
}

std::optional<RunSessionTracker::RunResult> RunSessionTracker::RunResultFromJson(std::string_view text) {
    std::string error;
    const std::optional<Json> j = engine::JsonText::Parse(text, "stored run result", error);
    if (!j) return std::nullopt;
    return ResultFrom(*j);
}

std::optional<RunSessionTracker::RunHistory> RunSessionTracker::RunHistoryFromJson(std::string_view text) {
    std::string error;
    const std::optional<Json> parsed = engine::JsonText::Parse(text, "stored run history", error);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& j = *parsed;
    RunHistory h;
    const auto entries = j.find("entries");
    // An object without entries, or with null there, is an empty history rather than a damaged
    // one.
    if (entries == j.end() || entries->is_null()) return h;
    if (!entries->is_array()) return std::nullopt;
    for (const Json& e : *entries) {
        std::optional<RunResult> r = ResultFrom(e);
        // One bad entry rejects the whole text, so LoadHistory backs it up in full instead of a
        // shortened list later replacing it.
        if (!r) return std::nullopt;
        h.entries.push_back(std::move(*r));
    }
    return h;
}
