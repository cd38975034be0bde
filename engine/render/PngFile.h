// Writes an RGBA image (a Texture's pixels, first row at the top) as a PNG file: screenshots.
#pragma once

#include <filesystem>

namespace engine {

class Texture;

// False, with one log line, when the file cannot be written.
[[nodiscard]] bool TryWritePngFile(const Texture& image, const std::filesystem::path& file);

}  // namespace engine
