// ApplicationSettings: the application's package identifier and product name, from the content
// file Settings/Application.json ({"packageId": "...", "productName": "..."}). A missing or broken
// file logs one line and the built-in values stand.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ApplicationSettings {
    std::string packageId = "com.kilnhollow.game";
    std::string productName = "Kilnhollow";

    // Reads the JSON text; members left out keep their defaults. Nullopt with `error` when the text
    // is not a JSON object or a member is not a non-empty string.
    static std::optional<ApplicationSettings> Parse(std::string_view json, std::string& error);
    // The content file, or the built-in values (with a log line) when it cannot be used.
    static ApplicationSettings Load();
};

}  // namespace engine
