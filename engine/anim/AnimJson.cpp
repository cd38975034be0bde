/*
 * Turns members of a parsed JSON object into typed values for the loaders of animation content.
 * The readers share one pattern: look the key up, leave `out` as it was when the member is absent,
 * refuse a wrong value with a message in `error`, and write `out` last, once the checks have
 * passed. A caller therefore puts its default into the variable first and stops at the first
 * false. WarnUnknownKeys stands apart: it logs and cannot make a load fail.
 */
#include "engine/anim/AnimJson.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::animjson {

// A dot counts as an extension when it follows the last slash: "Door.v2/Open" becomes
// "Door.v2/Open.json", while "Clips/Open.anim" stays as it is.
std::string WithJsonExtension(std::string_view path) {
    std::string p(path);
    const size_t slash = p.find_last_of('/');
    const size_t dot = p.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) p += ".json";
    return p;
}

bool ReadFloat(const nlohmann::json& object, const char* key, float& out, std::string& error,
               const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) {
        error = where + ": '" + key + "' is not a number";
        return false;
    }
    const double d = it->get<double>();
    // Checked as a double, before the narrowing: a number such as 1e40 is finite here but does not
    // fit a float.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) {
        error = where + ": '" + key + "' is out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadInt(const nlohmann::json& object, const char* key, int& out, std::string& error,
             const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // The range is compared in double, which holds both int limits exactly, so an integer too
    // large for int64_t is refused before the cast below reads it. 3.0 is refused too, since the
    // parser stores it as a floating-point number.
    if (!it->is_number_integer() || it->get<double>() < std::numeric_limits<int>::min() ||
        it->get<double>() > std::numeric_limits<int>::max()) {
        error = where + ": '" + key + "' is not a whole number";
        return false;
    }
    out = static_cast<int>(it->get<int64_t>());
    return true;
}

bool ReadBool(const nlohmann::json& object, const char* key, bool& out, std::string& error,
              const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        error = where + ": '" + key + "' is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ReadString(const nlohmann::json& object, const char* key, std::string& out, std::string& error,
                const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        error = where + ": '" + key + "' is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadVec3(const nlohmann::json& object, const char* key, Vec3& out, std::string& error,
              const std::string& where, bool required) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (!required) return true;
        error = where + ": '" + key + "' is missing";
        return false;
    }
    if (!it->is_array() || it->size() != 3) {
        error = where + ": '" + key + "' must be three numbers";
        return false;
    }
    // Filled aside, so a bad third number does not leave `out` half changed.
    Vec3 v(0.0f);
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& n = (*it)[static_cast<size_t>(i)];
        if (!n.is_number() || !std::isfinite(n.get<double>()) || std::fabs(n.get<double>()) > 1e9) {
            error = where + ": '" + key + "' must be three numbers";
            return false;
        }
        v[i] = static_cast<float>(n.get<double>());
    }
    out = v;
    return true;
}

void WarnUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                     const std::string& where) {
    for (const auto& item : object.items()) {
        bool found = false;
        // The match is exact, so "Time" is reported where "time" is known.
        for (std::string_view k : known)
            found = found || k == item.key();
        if (!found) Log::Warning("[Animator] " + where + ": unknown member '" + item.key() + "' ignored");
    }
}

}  // namespace engine::animjson
