/*
 * Encodes a texture's RGBA pixels as a PNG in memory, then writes the bytes to disk in one go.
 * Each step that can fail logs its own line and returns false, and the target file is not opened
 * until encoding has succeeded.
 */
#include "engine/render/PngFile.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool TryWritePngFile(const Texture& image, const std::filesystem::path& file) {
    if (image.width() <= 0 || image.height() <= 0) {
        Log::Error("[Render] no pixels to write to " + file.string());
        return false;
    }
    // Encoded in memory first, so a failure to write says what the system refused.
    std::vector<unsigned char> png;
    // The last argument is the row stride in bytes: a picture 3 pixels wide has rows of 12.
    if (!stbi_write_png_to_func(AppendBytes, &png, image.width(), image.height(), 4, image.pixels().data(),
                                image.width() * 4)) {
        Log::Error("[Render] cannot encode " + file.string() + " as a PNG");
        return false;
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        Log::Error("[Render] cannot write " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    // Saved at once because fclose may overwrite errno. Buffered bytes may reach the disk only at
    // fclose, so its result counts as much as fwrite's.
    const int writeErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        Log::Error("[Render] cannot write " + file.string() + ": " +
                   std::strerror(written ? errno : writeErrno));
        std::remove(file.string().c_str());  // a cut-off picture would pass for a real one
        return false;
    }
    return true;
}

}  // namespace engine
