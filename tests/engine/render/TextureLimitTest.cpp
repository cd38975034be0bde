// Images made to exhaust memory: the header is checked against the texture limit before a pixel is
// decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "support/CaseName.h"

using engine::Texture;

namespace {

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string Stored(const std::string& raw) {
    std::string out("\x78\x01", 2);
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        out += static_cast<char>(at + n == raw.size() ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}

void Chunk(std::string& png, const char* type, const std::string& body) {
    Put32(png, static_cast<uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    png += typed;
    Put32(png, Crc32(typed));
}

// An RGBA PNG of width x height that stores only its first `rowsToStore` rows of zeros: small
// whatever the size its header claims, the shape of a decompression bomb.
std::string ZeroPng(uint32_t width, uint32_t height, size_t rowsToStore) {
    std::string ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    const std::string raw(std::min<size_t>(rowsToStore, height) * (size_t{width} * 4 + 1), '\0');
    const std::string packed = Stored(raw);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

struct ImageCase {
    std::string name;
    uint32_t width, height;
    bool accepted;
};

// The limit a renderer sets from its GPU is process-wide: each test sets its own and puts it back.
class TextureLimit : public ::testing::TestWithParam<ImageCase> {
protected:
    void SetUp() override { Texture::SetMaxDimension(4096); }
    void TearDown() override { Texture::SetMaxDimension(before_); }

private:
    int before_ = Texture::MaxDimension();
};

// Repaired: a 1 MB PNG of 16384 x 16384 used as a sprite took the game from 91 MB to 2.1 GB.
TEST_P(TextureLimit, RefusesImagesBeyondTheLimitBeforeDecoding) {
    const ImageCase& c = GetParam();
    std::string error;
    const auto tex =
        Texture::Decode(ZeroPng(c.width, c.height, c.accepted ? c.height : 4), "Sprites/Bomb.png", error);
    if (c.accepted) {
        ASSERT_NE(tex, nullptr) << error;
        EXPECT_EQ(tex->width(), static_cast<int>(c.width));
        return;
    }
    EXPECT_EQ(tex, nullptr);
    EXPECT_EQ(error, "Sprites/Bomb.png: image of " + std::to_string(c.width) + "x" +
                         std::to_string(c.height) +
                         " exceeds the texture limit (4096 pixels a side, 16777216 pixels in all)");
}

INSTANTIATE_TEST_SUITE_P(Table, TextureLimit,
                         ::testing::Values(ImageCase{"Bomb16384", 16384, 16384, false},
                                           ImageCase{"WideStrip", 100000, 1, false},
                                           ImageCase{"TallStrip", 1, 4097, false},
                                           ImageCase{"AtTheSideLimit", 4096, 1, true},
                                           ImageCase{"Small", 8, 8, true}),
                         testsupport::CaseName());

TEST(TextureLimits, TheGpuMaximumAndThePixelBudgetBothApply) {
    const int before = Texture::MaxDimension();
    Texture::SetMaxDimension(16384);
    std::string error;
    // 8192 x 4096 is within a 16384 GPU limit but beyond the 16 Mi pixel budget.
    EXPECT_EQ(Texture::Decode(ZeroPng(8192, 4096, 1), "Sprites/Big.png", error), nullptr);
    EXPECT_NE(error.find("exceeds the texture limit (16384 pixels a side"), std::string::npos) << error;
    Texture::SetMaxDimension(64);
    EXPECT_EQ(Texture::Decode(ZeroPng(65, 1, 1), "Sprites/Small.png", error), nullptr);
    Texture::SetMaxDimension(before);
}

TEST(TextureLimits, TruncatedAndEmptyFilesGiveTheDecodersReason) {
    std::string error;
    EXPECT_EQ(Texture::Decode(ZeroPng(4, 4, 4).substr(0, 30), "Sprites/Cut.png", error), nullptr);
    EXPECT_EQ(error.rfind("Sprites/Cut.png: cannot decode: ", 0), 0u) << error;
    EXPECT_EQ(Texture::Decode("", "Sprites/Empty.png", error), nullptr);
    EXPECT_EQ(error.rfind("Sprites/Empty.png: cannot decode: ", 0), 0u) << error;
}

}  // namespace
