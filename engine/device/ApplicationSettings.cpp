/*
 * Reads the settings from content and falls back to the defaults of the struct: Parse checks the
 * text and reports through its error string, and Load turns a failure into a log line.
 */
#include "engine/device/ApplicationSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kFile = "Settings/Application.json";
}

std::optional<ApplicationSettings> ApplicationSettings::Parse(std::string_view json, std::string& error) {
    const std::optional<nlohmann::json> parsed = JsonText::Parse(json, "not valid JSON", error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    ApplicationSettings s;
    // One bad member rejects the whole text: with a valid packageId and an empty productName the
    // result is nullopt, and Load then uses both built-in values. A JSON null also fails, as it is
    // not a string.
    for (auto [key, field] :
         {std::pair{"packageId", &s.packageId}, std::pair{"productName", &s.productName}}) {
        const auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            error = std::string("\"") + key + "\" is not a non-empty string";
            return std::nullopt;
        }
        *field = it->get<std::string>();
    }
    return s;
}

ApplicationSettings ApplicationSettings::Load() {
    const std::optional<std::string> text = Content::ReadText(kFile);
    if (!text) {
        Log::Warning(std::string("[Device] no ") + kFile + "; using the built-in application settings");
        return {};
    }
    std::string error;
    // Parse fills error only when it fails, so it is read only after this test.
    if (std::optional<ApplicationSettings> s = Parse(*text, error)) return *s;
    Log::Error(std::string("[Device] ") + kFile + ": " + error + "; using the built-in application settings");
    return {};
}

}  // namespace engine
