/*
 * Loads video files from content as VideoClip assets, keeping the bytes undecoded, and registers
 * that loader with Assets during static initialization.
 */
#include "engine/media/VideoClip.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// "Video/MenuFog.mp4" gives "MenuFog"; only the last extension goes, so "a.b.mp4" gives "a.b".
std::string BaseName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.find_last_of('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

[[maybe_unused]] const bool g_loader = [] {
    Assets::RegisterLoader(typeid(VideoClip), [](std::string_view path) -> std::shared_ptr<Asset> {
        return VideoClip::LoadFromContent(path);
    });
    return true;
}();

}  // namespace

std::shared_ptr<VideoClip> VideoClip::FromBytes(std::string name, std::string bytes) {
    return std::make_shared<VideoClip>(std::move(name), std::move(bytes));
}

std::shared_ptr<VideoClip> VideoClip::LoadFromContent(std::string_view path) {
    std::string file(path);
    const size_t slash = file.find_last_of('/');
    // The search starts at the last slash so that a dot in a folder name does not count as an
    // extension: "v1.2/Fog" still becomes "v1.2/Fog.mp4".
    if (file.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) file += ".mp4";
    std::optional<std::string> bytes = Content::ReadText(file);
    if (!bytes) {
        Log::Error("[Video] clip not found: " + file);
        return nullptr;
    }
    return FromBytes(BaseName(file), std::move(*bytes));
}

}  // namespace engine
