/*
 * Holds an RGBA8 image in memory and builds one from encoded file bytes. LoadFile reads the
 * content and passes it to Decode, which checks the size in the header before it lets stb_image
 * allocate pixels, then stores the result through SetPixels. Every accepted change to the pixels
 * raises version_, which tells a renderer that its GPU copy is stale. A static initialiser
 * registers LoadFile as the asset loader for this type.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include <stb_image.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"

namespace engine {

// Negative sizes count as 0 and give an empty image. Channels are clamped and rounded to nearest,
// so 0.5 becomes 128.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const uint8_t c[4] = {static_cast<uint8_t>(math::Clamp01(fill.r) * 255.0f + 0.5f),
                          static_cast<uint8_t>(math::Clamp01(fill.g) * 255.0f + 0.5f),
                          static_cast<uint8_t>(math::Clamp01(fill.b) * 255.0f + 0.5f),
                          static_cast<uint8_t>(math::Clamp01(fill.a) * 255.0f + 0.5f)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], c, 4);
}

Texture::~Texture() {
    GpuResources::Release(GpuResourceKind::Texture, gpuContext, gpuHandle);
}

// `rgba` must not point into this texture's own pixels, because vector::assign forbids a range
// from itself.
void Texture::SetPixels(int width, int height, const uint8_t* rgba) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    pixels_.assign(rgba, rgba + n);
    ++version_;
}

void Texture::SwapPixels(int width, int height, std::vector<uint8_t>& rgba) {
    const size_t n = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    // A buffer of the wrong size changes nothing, neither the image, the version nor the caller's
    // buffer. A 2x2 image needs exactly 16 bytes.
    if (rgba.size() != n) return;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.swap(rgba);
    ++version_;
}

void Texture::SetRegion(int x, int y, int width, int height, const uint8_t* rgba) {
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            // The source is indexed by the unclipped row and column, so clipping does not shift
            // it: with x = -1 and width 3, source column 0 is skipped and column 1 lands in image
            // column 0.
            std::memcpy(&pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4],
                        &rgba[(static_cast<size_t>(row) * width + col) * 4], 4);
        }
    }
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

namespace {
// Atomic so that decoding on one thread may read it while another sets it. Relaxed order is enough
// because no other data is published with it.
std::atomic<int> g_maxDimension{4096};
}  // namespace

int Texture::MaxDimension() {
    return g_maxDimension.load(std::memory_order_relaxed);
}

void Texture::SetMaxDimension(int pixels) {
    g_maxDimension.store(std::max(pixels, 1), std::memory_order_relaxed);
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, std::string_view where, std::string& error) {
    // stb_image takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = std::string(where) + ": file too large";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string(where) + ": cannot decode: " + stbi_failure_reason();
        return nullptr;
    }
    // Read once, so that the check and the error message use the same limit.
    const int maxDimension = MaxDimension();
    // The product is taken in 64 bits. 4096x4096 is exactly kMaxPixels and passes; 8192x4096 fails
    // on the total even where 8192 a side is allowed.
    if (w <= 0 || h <= 0 || w > maxDimension || h > maxDimension ||
        static_cast<int64_t>(w) * static_cast<int64_t>(h) > kMaxPixels) {
        error = std::string(where) + ": image of " + std::to_string(w) + "x" + std::to_string(h) +
                " exceeds the texture limit (" + std::to_string(maxDimension) + " pixels a side, " +
                std::to_string(kMaxPixels) + " pixels in all)";
        return nullptr;
    }
    // The final 4 makes stb_image expand grey and RGB images to RGBA; `channels` still reports the
    // file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string(where) + ": cannot decode: " + stbi_failure_reason();
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    // SetPixels copies, so the decoder's buffer can be freed right after.
    tex->SetPixels(w, h, pixels);
    stbi_image_free(pixels);
    return tex;
}

std::shared_ptr<Texture> Texture::LoadFile(std::string_view contentPath) {
    std::optional<std::string> bytes = Content::ReadText(contentPath);
    if (!bytes) {
        Log::Error("[Texture] not found: " + std::string(contentPath));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<Texture> tex = Decode(*bytes, contentPath, error);
    if (!tex) Log::Error("[Texture] " + error);
    return tex;
}

// Made on first use and shared by every caller, so writing to it would change all of them.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Color::White());
    return white;
}

namespace {
// Exists only for its initialiser, which registers the loader during static initialisation.
[[maybe_unused]] const bool g_textureLoader = [] {
    Assets::RegisterLoader(typeid(Texture), [](std::string_view path) -> std::shared_ptr<Asset> {
        return Texture::LoadFile(path);
    });
    return true;
}();
}  // namespace

}  // namespace engine
