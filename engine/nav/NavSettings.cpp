/*
 * Reads the navigation settings from JSON on top of the defaults. Load fetches and parses the
 * text, and FromJson fills a fresh NavSettings through ReadNumber and ReadNames, stopping at the
 * first bad value. A missing key keeps its default, while a wrong one rejects the whole file, so
 * callers never get a mix of accepted values and defaults standing in for bad ones.
 */
#include "engine/nav/NavSettings.h"

#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads an optional number of `object` into `value` when it lies within [lo, hi].
bool ReadNumber(const Json& object, const char* key, float lo, float hi, float& value, std::string& error) {
    auto it = object.find(key);
    // An absent key is a success that leaves `value` as the caller set it, which is how the
    // defaults survive.
    if (it == object.end()) return true;
    if (!it->is_number()) {
        error = std::string("'") + key + "' is not a number";
        return false;
    }
    const double v = it->get<double>();
    // The finite test is needed for NaN, which would slip through both comparisons.
    if (!std::isfinite(v) || v < lo || v > hi) {
        error = std::string("'") + key + "' must lie between " + std::to_string(lo) + " and " +
                std::to_string(hi);
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

bool ReadNames(const Json& json, const char* key, size_t maxCount, std::vector<std::string>& names,
               std::string& error) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_array() || it->empty() || it->size() > maxCount) {
        error = std::string("'") + key + "' must be a list of 1 to " + std::to_string(maxCount) + " names";
        return false;
    }
    // Names are gathered aside and moved over at the end, so a bad entry halfway leaves the
    // caller's list untouched.
    std::vector<std::string> read;
    for (const Json& name : *it) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            error = std::string("'") + key + "' holds something that is not a name";
            return false;
        }
        read.push_back(name.get<std::string>());
    }
    names = std::move(read);
    return true;
}

}  // namespace

// Compares exactly, case included. Duplicate names are not refused on reading; the first one wins
// here.
int NavSettings::AreaIndex(std::string_view name) const {
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::optional<NavSettings> NavSettings::FromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the settings are not a JSON object";
        return std::nullopt;
    }
    NavSettings s;
    if (!ReadNames(json, "areas", kMaxAreas, s.areas, error)) return std::nullopt;
    // At most 32 names, as many as the bits of the layer mask that NavSceneGeometry::Collect
    // takes.
    if (!ReadNames(json, "bakeLayers", 32, s.bakeLayers, error)) return std::nullopt;
    if (auto it = json.find("agent"); it != json.end()) {
        if (!it->is_object()) {
            error = "'agent' is not an object";
            return std::nullopt;
        }
        NavAgentSettings& a = s.agent;
        if (!ReadNumber(*it, "radius", 0.05f, 5.0f, a.radius, error) ||
            !ReadNumber(*it, "height", 0.1f, 10.0f, a.height, error) ||
            !ReadNumber(*it, "maxClimb", 0.0f, 5.0f, a.maxClimb, error) ||
            !ReadNumber(*it, "maxSlope", 0.0f, 89.0f, a.maxSlope, error))
            return std::nullopt;
    }
    if (auto it = json.find("voxels"); it != json.end()) {
        if (!it->is_object()) {
            error = "'voxels' is not an object";
            return std::nullopt;
        }
        NavVoxelSettings& v = s.voxels;
        // ReadNumber writes floats, so the tile size goes through one, starting from the default;
        // a fraction is cut off afterwards (64.7 becomes 64).
        float tile = static_cast<float>(v.tileCells);
        if (!ReadNumber(*it, "cellSize", 0.01f, 2.0f, v.cellSize, error) ||
            !ReadNumber(*it, "cellHeight", 0.01f, 2.0f, v.cellHeight, error) ||
            !ReadNumber(*it, "tileCells", 16.0f, 200.0f, tile, error))
            return std::nullopt;
        v.tileCells = static_cast<int>(tile);
    }
    // A tile's layer is at most 255 cells across, the tile plus a border on each side.
    const int border = static_cast<int>(std::ceil(s.agent.radius / s.voxels.cellSize)) + 3;
    // Checked after both blocks, since it mixes agent and voxel values and either may be a
    // default. Radius 0.4 with cells of 0.1 gives a border of 4 + 3 = 7, so 64 cells make 78.
    // Radius 2.5 gives 28, so 200 cells make 256 and are refused, while 199 just fit.
    if (s.voxels.tileCells + 2 * border > 255) {
        error = "tileCells plus the agent's border exceeds 255 cells; use larger cells or smaller tiles";
        return std::nullopt;
    }
    return s;
}

NavSettings NavSettings::Load() {
    const std::optional<std::string> text = Content::ReadText(kContentPath);
    if (!text) {
        Log::Warning(std::string("[NavMesh] ") + kContentPath + " not found; using the default settings");
        return {};
    }
    std::string error;
    const std::optional<Json> json = JsonText::Parse(*text, "not valid JSON", error);
    // `error` is filled by whichever step failed, parsing or FromJson, so one log line below
    // serves both.
    std::optional<NavSettings> settings = json ? FromJson(*json, error) : std::nullopt;
    if (!settings) {
        Log::Error(std::string("[NavMesh] ") + kContentPath + ": " + error + "; using the default settings");
        return {};
    }
    return *settings;
}

}  // namespace engine
