// SpritePngWriter: writes a synthesised sprite as an RGBA PNG file.
#pragma once

#include <filesystem>
#include <string>

#include "tools/spritesynth/SpriteRasterizer.h"

class SpritePngWriter {
public:
    // False (with `error` naming the file) when it cannot be written.
    [[nodiscard]] static bool TryWrite(const SpriteImage& image, const std::filesystem::path& file,
                                       std::string& error);
};
