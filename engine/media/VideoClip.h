// VideoClip: a video file's bytes, loaded once from content and shared by the players that show
// it. The clips are made at build time (tools/clipsynth) into the build tree's content/Video/.
//
//   AssetRef<VideoClip> clip = AssetRef<VideoClip>::Load("Video/MenuFog.mp4");   // ".mp4" when left out
//
// Loading reads the bytes only; a player's Prepare decodes them (engine/media/VideoPlayer.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Assets.h"

namespace engine {

class VideoClip final : public Asset {
public:
    VideoClip(std::string name, std::string bytes)
        : name_(std::move(name)), bytes_(std::make_shared<const std::string>(std::move(bytes))) {}

    // Made in code (tests, tools) from a file's bytes.
    static std::shared_ptr<VideoClip> FromBytes(std::string name, std::string bytes);
    // A content file; null (with one log line) when it is missing or too large.
    static std::shared_ptr<VideoClip> LoadFromContent(std::string_view path);

    // The file's base name without extension ("MenuFog").
    const std::string& name() const { return name_; }
    const std::shared_ptr<const std::string>& bytes() const { return bytes_; }

private:
    std::string name_;
    std::shared_ptr<const std::string> bytes_;
};

}  // namespace engine
