// Fuzz harness for image decoding (sprites, textures): a decoded image keeps to the texture limit
// and holds exactly width x height RGBA pixels.
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Texture;
    std::string error;
    const std::shared_ptr<Texture> tex = Texture::Decode(fuzz::Text(data, size), "fuzz", error);
    fuzz::Require((tex != nullptr) == error.empty());
    if (!tex) return 0;
    fuzz::Require(tex->width() <= Texture::MaxDimension() && tex->height() <= Texture::MaxDimension());
    fuzz::Require(int64_t{tex->width()} * tex->height() <= Texture::kMaxPixels);
    fuzz::Require(tex->pixels().size() == static_cast<size_t>(tex->width()) * tex->height() * 4);
    return 0;
}
