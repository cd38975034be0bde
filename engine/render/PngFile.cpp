#include "engine/render/PngFile.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

bool TryWritePngFile(const Texture& image, const std::filesystem::path& file) {
    if (image.width() <= 0 || image.height() <= 0) {
        Log::Error("[Render] no pixels to write to " + file.string());
        return false;
    }
    const int ok = stbi_write_png(file.string().c_str(), image.width(), image.height(), 4,
                                  image.pixels().data(), image.width() * 4);
    if (!ok) {
        Log::Error("[Render] cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
