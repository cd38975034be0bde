/*
 * Converts the statistics to and from JSON and holds the rounding used for the time bonus. Writing
 * gives a list of modes, each with its number and a nested object of totals; reading walks the
 * same shape. A missing field keeps its default, while a wrong type or a value out of range
 * rejects the whole text. The key names on both sides must therefore stay equal: a key renamed on
 * one side only would read as missing, without an error.
 */
#include "run/Stats/StatsRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"

using namespace engine;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

void ModeScoreConfig::Reflect(StructBuilder<ModeScoreConfig>& s) {
    s.Field("mode", &ModeScoreConfig::mode);
    s.Field("baseWin", &ModeScoreConfig::baseWin);
    s.Field("baseFail", &ModeScoreConfig::baseFail);
    s.Field("timeBonusPerMinute", &ModeScoreConfig::timeBonusPerMinute);
    s.Field("timeBonusCapMinutes", &ModeScoreConfig::timeBonusCapMinutes);
    s.Field("goldToScore", &ModeScoreConfig::goldToScore);
}

namespace {

// A null from FloatToJson is written as 0, because ReadFloat takes only numbers and a null would
// make the whole record unreadable.
OrderedJson FloatNumber(float v) {
    const Json j = detail::FloatToJson(v);
    return j.is_null() ? OrderedJson(0.0) : OrderedJson(j.get<double>());
}

// Reads `name` of `object` into `out` when present; false when present with a bad type or range.
bool ReadInt(const Json& object, const char* name, int32_t& out) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return false;
    // An unsigned value above the int64 maximum is capped there instead of wrapping negative, so
    // the range check below still refuses it.
    const int64_t v = it->is_number_unsigned()
                          ? static_cast<int64_t>(
                                std::min<uint64_t>(it->get<uint64_t>(), std::numeric_limits<int64_t>::max()))
                          : it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadFloat(const Json& object, const char* name, float& out) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    // Checked before narrowing: 1e300 is a finite double but does not fit a float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

int64_t RoundHalfToEven(float v) {
    if (!std::isfinite(v)) return 0;
    // The bounds lie just below 2^53, where a double still holds every whole number, so the floor
    // is exact and the cast to int64 cannot overflow.
    const double d = std::clamp(static_cast<double>(v), -9.0e15, 9.0e15);
    const double lower = std::floor(d);
    const double fraction = d - lower;
    int64_t r = static_cast<int64_t>(lower);
    // Working from the floor suits negative values too: -2.5 has floor -3 and fraction 0.5, and as
    // -3 is odd it moves up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && r % 2 != 0)) ++r;
    return r;
}

std::string StatsDataToJson(const StatsData& data) {
    OrderedJson modes = OrderedJson::array();
    for (const ModeEntry& e : data.modes) {
        OrderedJson stats = OrderedJson::object();
        stats["sessions"] = e.stats.sessions;
        stats["wins"] = e.stats.wins;
        stats["losses"] = e.stats.losses;
        stats["totalSeconds"] = FloatNumber(e.stats.totalSeconds);
        stats["totalGold"] = e.stats.totalGold;
        stats["totalScore"] = e.stats.totalScore;
        stats["bestTimeSeconds"] = FloatNumber(e.stats.bestTimeSeconds);
        OrderedJson entry = OrderedJson::object();
        // The mode is stored as its enum number, so changing the numbers of DifficultyMode would
        // assign stored totals to other modes.
        entry["mode"] = static_cast<int32_t>(e.mode);
        entry["stats"] = std::move(stats);
        modes.push_back(std::move(entry));
    }
    OrderedJson root = OrderedJson::object();
    root["modes"] = std::move(modes);
    return root.dump();
}

std::optional<StatsData> StatsDataFromJson(std::string_view text) {
    std::string error;
    const std::optional<Json> parsed = engine::JsonText::Parse(text, "stored statistics", error);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& root = *parsed;
    StatsData data;
    const auto modes = root.find("modes");
    // A record without modes is valid and empty; StatsManager::Load then fills in the default
    // entries. A null here is rejected, as it is not an array.
    if (modes == root.end()) return data;
    if (!modes->is_array()) return std::nullopt;
    for (const Json& e : *modes) {
        if (!e.is_object()) return std::nullopt;
        ModeEntry entry;
        int32_t mode = 0;
        if (!ReadInt(e, "mode", mode)) return std::nullopt;
        entry.mode = static_cast<DifficultyMode>(mode);
        // An entry without stats is accepted and keeps the totals a new ModeEntry starts with.
        if (const auto stats = e.find("stats"); stats != e.end()) {
            if (!stats->is_object()) return std::nullopt;
            ModeStats& s = entry.stats;
            // The first field that fails drops everything read so far, so the caller gets either
            // the full record or none and can back up the text.
            if (!ReadInt(*stats, "sessions", s.sessions) || !ReadInt(*stats, "wins", s.wins) ||
                !ReadInt(*stats, "losses", s.losses) || !ReadFloat(*stats, "totalSeconds", s.totalSeconds) ||
                !ReadInt(*stats, "totalGold", s.totalGold) || !ReadInt(*stats, "totalScore", s.totalScore) ||
                !ReadFloat(*stats, "bestTimeSeconds", s.bestTimeSeconds))
                return std::nullopt;
        }
        data.modes.push_back(entry);
    }
    return data;
}
