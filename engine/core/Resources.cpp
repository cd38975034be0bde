#include "engine/core/Resources.h"

#include "engine/core/Content.h"
#include "engine/core/Utf8.h"

namespace engine {

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const std::string name(resourcePath);
    std::string candidates[] = {name + ".json", name + ".txt", name};
    std::span<const std::string> search(candidates);
    if (!Content::IsSafeRelativePath(name + ".json")) {
        // Only the exact name is left to try (it may be short enough); it logs the refusal if not.
        search = search.subspan(2);
    }
    const std::optional<std::filesystem::path> file = Content::ResolveFirstOf(search);
    if (!file) return std::nullopt;
    std::optional<std::string> bytes = Content::ReadFile(*file);
    if (!bytes) return std::nullopt;
    std::string text = Utf8::Sanitize(*bytes);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace engine
