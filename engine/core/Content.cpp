#include "engine/core/Content.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots{GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR};
    return roots;
}
}  // namespace

void Content::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
}
const std::vector<std::filesystem::path>& Content::Roots() {
    return RootList();
}

bool Content::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return false;
    return path.find('\\') == std::string_view::npos;
}

std::optional<std::filesystem::path> Content::Resolve(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    for (const auto& root : RootList()) {
        auto p = root / std::string(relativePath);
        if (std::filesystem::is_regular_file(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Content::ReadText(std::string_view relativePath) {
    auto p = Resolve(relativePath);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    for (const char* ext : {".json", ".txt", ""}) {
        if (auto t = Content::ReadText(std::string(resourcePath) + ext)) return t;
    }
    return std::nullopt;
}

}  // namespace engine
