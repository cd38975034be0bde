// Texture: an RGBA8 image kept on the CPU; the renderer uploads it to the GPU when it first draws
// it and again after every change (the version counter says when). The null renderer never does,
// so textures work the same headless. Sprites, font atlases and video frames are textures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Texture final : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::White());
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major RGBA8, first row at the top of the image.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Replaces the whole image; `rgba` holds width * height * 4 bytes.
    void SetPixels(int width, int height, const uint8_t* rgba);
    // Takes `rgba` (width * height * 4 bytes) as the new image without copying it; `rgba` gets the
    // old pixels back, for the next frame to be written into (video players).
    void SwapPixels(int width, int height, std::vector<uint8_t>& rgba);
    // Writes a rectangle of pixels (x, y from the top-left); clipped to the image.
    void SetRegion(int x, int y, int width, int height, const uint8_t* rgba);
    Color GetPixel(int x, int y) const;
    uint64_t version() const { return version_; }
    // Bilinear filtering when true (default); nearest when false.
    bool filter = true;

    // Decodes a PNG or JPEG file; null with a log line when it cannot be read or is larger than a
    // texture may be (checked from the file's header, before any pixel is decoded).
    static std::shared_ptr<Texture> LoadFile(std::string_view contentPath);
    // Decodes image bytes; `where` names them in `error`.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string_view where,
                                           std::string& error);

    // Pixels one decoded image may hold (16 Mi: 64 MiB of RGBA), whatever the GPU allows.
    static constexpr int64_t kMaxPixels = int64_t{16} * 1024 * 1024;
    // Widest or tallest image accepted, in pixels: the GPU's maximum texture size once a renderer
    // has asked for it (4096 before that and headless).
    static int MaxDimension();
    static void SetMaxDimension(int pixels);
    // A 1x1 white texture shared by untextured draws.
    static const std::shared_ptr<Texture>& White();

    // Renderer-owned GPU copy: the context that made it (engine/render/GpuResources.h; 0 until
    // uploaded), its handle there and the image version it holds.
    mutable uint32_t gpuContext = 0;
    mutable uint32_t gpuHandle = 0;
    mutable uint64_t gpuVersion = 0;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
