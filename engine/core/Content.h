// Content: files shipped with the game (scenes, prefabs, data, language files), read by relative
// path from the content roots. Paths can never leave a root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Content {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    static bool IsSafeRelativePath(std::string_view path);
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
    static std::optional<std::string> ReadText(std::string_view relativePath);
};

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace engine
