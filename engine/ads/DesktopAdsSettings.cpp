#include "engine/ads/DesktopAdsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kFile = "Settings/Ads.json";

// True means no error, not that a value was read: a missing key leaves `out` at its default.
bool ReadSeconds(const nlohmann::json& j, const char* key, double max, double& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    // The negated comparison also refuses NaN, which a plain test for below zero would let
    // through. Both ends are allowed: with a maximum of 600, 600 passes and 600.5 does not.
    if (!it->is_number() || !(it->get<double>() >= 0) || it->get<double>() > max) {
        error =
            std::string("\"") + key + "\" is not a number from 0 to " + std::to_string(static_cast<int>(max));
        return false;
    }
    out = it->get<double>();
    return true;
}

}  // namespace

std::optional<DesktopAdsSettings> DesktopAdsSettings::Parse(std::string_view json, std::string& error) {
    const std::optional<nlohmann::json> parsed = JsonText::Parse(json, "not valid JSON", error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    DesktopAdsSettings s;
    // Evaluation stops at the first bad member, which is the one `error` names. Values read before
    // it are dropped with `s`.
    if (!ReadSeconds(j, "loadDelaySeconds", 600, s.loadDelaySeconds, error) ||
        !ReadSeconds(j, "adSeconds", 600, s.adSeconds, error) ||
        !ReadSeconds(j, "expiryHours", 1000, s.expiryHours, error))
        return std::nullopt;
    if (const auto it = j.find("failLoads"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "\"failLoads\" is not true or false";
            return std::nullopt;
        }
        s.failLoads = it->get<bool>();
    }
    return s;
}

DesktopAdsSettings DesktopAdsSettings::Load() {
    const std::optional<std::string> text = Content::ReadText(kFile);
    if (!text) return {};
    std::string error;
    if (std::optional<DesktopAdsSettings> s = Parse(*text, error)) return *s;
    Log::Error(std::string("[Ads] ") + kFile + ": " + error + "; using the built-in settings");
    return {};
}

}  // namespace engine
