/*
 * Checks that the pixel buffer matches the image size, then hands it to stb_image_write as
 * four-channel rows without padding.
 */
#include "tools/spritesynth/SpritePngWriter.h"

#include <stb_image_write.h>

bool SpritePngWriter::TryWrite(const SpriteImage& image, const std::filesystem::path& file,
                               std::string& error) {
    // The library reads width * height * 4 bytes, so a shorter buffer would be overrun.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = file.string() + ": no pixels to write";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}
