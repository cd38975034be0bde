// Font: one TrueType face at one pixel size and style, rasterised by SDL_ttf into a glyph atlas.
//
//   Font* f = Font::Get("Fonts/DejaVuSans.ttf", 24, FontStyle::Bold);   // null: cannot be opened
//   const Font::Glyph& g = f->GetGlyph(U'ş');                            // rasterised on first use
//
// Fonts are content files read by path. Bold uses the face "<name>-Bold.ttf" beside the file when
// there is one and SDL_ttf's emboldening otherwise; italic likewise with "-Oblique"/"-Italic" or
// SDL_ttf's slant. The atlas is an RGBA texture, white with the glyph coverage in alpha, that grows
// as glyphs are added; its (0, 0) corner holds a solid block for lines (strike-through). Works
// without a window. Faces stay loaded for the life of the process.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font {
public:
    // One rasterised glyph. Pixel units, y up from the baseline.
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // texels in the atlas (y from the top)
        float left = 0;                           // from the pen position to the bitmap's left edge
        float top = 0;                            // from the baseline up to the bitmap's top row
        float advance = 0;                        // pen movement
    };

    // The cached face; null (with one error line per path) when the file is missing or unreadable.
    static Font* Get(std::string_view contentPath, int pixelSize, FontStyle style = FontStyle::Normal);
    // True when `contentPath` names a font file that can be opened.
    static bool Exists(std::string_view contentPath);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }    // pixels above the baseline
    float descent() const { return descent_; }  // pixels below the baseline (positive)
    float height() const { return ascent_ + descent_; }
    float lineSkip() const { return lineSkip_; }  // recommended baseline-to-baseline distance

    const Glyph& GetGlyph(char32_t codePoint);
    // Extra pen movement between two glyphs (negative pulls them together).
    float Kerning(char32_t previous, char32_t current) const;

    const Texture* atlas() const { return atlas_.get(); }
    int atlasWidth() const { return atlas_->width(); }
    int atlasHeight() const { return atlas_->height(); }
    // Counts the growths of every font's atlas: texture coordinates made before a change are stale.
    static uint64_t AtlasGeneration();
    // Texel centre of the solid block, for lines.
    static constexpr int kSolidTexel = 1;

private:
    struct Face;
    Font(std::unique_ptr<Face> face, int pixelSize);
    bool Place(int width, int height, int& x, int& y);
    void Grow();

    std::unique_ptr<Face> face_;
    int pixelSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    const Glyph& Rasterise(char32_t codePoint);

    std::unordered_map<char32_t, Glyph> glyphs_;
    // Latin, Latin Extended-A/B (Turkish included) looked up directly; the map holds the glyphs.
    static constexpr char32_t kDirectGlyphs = 0x250;
    std::array<const Glyph*, kDirectGlyphs> direct_{};
    // Kerning pairs asked before, direct-mapped (a label's pairs repeat frame after frame).
    struct KerningSlot {
        uint64_t key = 0;  // (previous << 32 | current) + 1; 0 = empty
        float value = 0;
    };
    mutable std::array<KerningSlot, 1024> kerning_{};
    std::shared_ptr<Texture> atlas_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool full_ = false;
};

}  // namespace engine
