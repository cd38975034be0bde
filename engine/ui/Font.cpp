/*
 * Turns a path, size and style into one shared Font, and packs its glyph bitmaps into that font's
 * texture on demand. Get chooses the file, opens it and keeps the Font in a process-wide map, so
 * the pointers it returns stay valid. GetGlyph goes through Rasterise, which renders and crops a
 * glyph and asks Place for room; Place calls Grow when the rows run out. Each growth raises a
 * counter shared by all fonts, because it changes what normalised texture coordinates mean.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {

// Owns the SDL_ttf handle and closes it with the Font. The header only declares the type, which
// keeps SDL_ttf out of it.
struct Font::Face {
    TTF_Font* font = nullptr;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

constexpr int kPadding = 1;
constexpr int kMaxAtlas = 4096;

using Key = std::tuple<std::string, int, int>;

// The transparent comparator lets Get search with a string_view key, so a hit in the map builds no
// string for the lookup.
std::map<Key, std::unique_ptr<Font>, std::less<>>& Cache() {
    static std::map<Key, std::unique_ptr<Font>, std::less<>> cache;
    return cache;
}

// The face asked for last: labels ask for the same one many times in a row.
struct LastFont {
    std::string path;
    int pixelSize = 0, style = -1;
    Font* font = nullptr;
};
// The raw pointer in here stays valid because nothing removes entries from the cache.
LastFont g_last;
uint64_t g_atlasGeneration = 0;

bool InitTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    static bool logged = false;
    if (!logged) Log::Error(std::string("[Font] SDL_ttf failed to start: ") + TTF_GetError());
    logged = true;
    return false;
}

// "Fonts/DejaVuSans.ttf" + "-Bold" -> "Fonts/DejaVuSans-Bold.ttf".
std::string WithSuffix(std::string_view path, std::string_view suffix) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/Sans" has no extension and becomes
    // "a.b/Sans-Bold".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path) + std::string(suffix);
    return std::string(path.substr(0, dot)) + std::string(suffix) + std::string(path.substr(dot));
}

}  // namespace

// Checks only that the path resolves to content; whether SDL_ttf can read the file shows when Get
// opens it.
bool Font::Exists(std::string_view contentPath) {
    return Content::Resolve(contentPath).has_value();
}

Font* Font::Get(std::string_view contentPath, int pixelSize, FontStyle style) {
    // Clamped before the lookups, so sizes 0 and 1 share one entry, as do 512 and 600.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (g_last.font && g_last.pixelSize == pixelSize && g_last.style == static_cast<int>(style) &&
        g_last.path == contentPath)
        return g_last.font;
    auto& cache = Cache();
    if (auto it = cache.find(
            std::tuple<std::string_view, int, int>(contentPath, pixelSize, static_cast<int>(style)));
        it != cache.end()) {
        g_last = {std::string(contentPath), pixelSize, static_cast<int>(style), it->second.get()};
        return it->second.get();
    }
    // The key holds the path and style as requested, not the file chosen below, so the next
    // identical request hits the cache without searching for faces again.
    Key key{std::string(contentPath), pixelSize, static_cast<int>(style)};

    // Failures are not cached and every new request tries again; this set limits the error to one
    // per path.
    static std::set<std::string> reported;
    if (!InitTtf()) return nullptr;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    // Prefer real faces; fall back to SDL_ttf's synthetic styles for what is missing.
    std::string path(contentPath);
    // Stays normal when a real face is found, since styling a bold file as bold again would
    // thicken it twice.
    int synthetic = TTF_STYLE_NORMAL;
    if (bold && italic) {
        if (Exists(WithSuffix(contentPath, "-BoldOblique"))) {
            path = WithSuffix(contentPath, "-BoldOblique");
        } else if (Exists(WithSuffix(contentPath, "-BoldItalic"))) {
            path = WithSuffix(contentPath, "-BoldItalic");
        } else if (Exists(WithSuffix(contentPath, "-Bold"))) {
            path = WithSuffix(contentPath, "-Bold");
            // The file already supplies the weight, so only the slant is synthesised.
            synthetic = TTF_STYLE_ITALIC;
        } else {
            synthetic = TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        }
    } else if (bold) {
        if (Exists(WithSuffix(contentPath, "-Bold"))) {
            path = WithSuffix(contentPath, "-Bold");
        } else {
            synthetic = TTF_STYLE_BOLD;
        }
    } else if (italic) {
        if (Exists(WithSuffix(contentPath, "-Oblique"))) {
            path = WithSuffix(contentPath, "-Oblique");
        } else if (Exists(WithSuffix(contentPath, "-Italic"))) {
            path = WithSuffix(contentPath, "-Italic");
        } else {
            synthetic = TTF_STYLE_ITALIC;
        }
    }
    const std::optional<std::filesystem::path> file = Content::Resolve(path);
    if (!file) {
        if (reported.insert(path).second) Log::Error("[Font] font not found: " + path);
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFont(file->string().c_str(), pixelSize);
    if (!face->font) {
        if (reported.insert(path).second)
            Log::Error("[Font] cannot open " + path + ": " + std::string(TTF_GetError()));
        return nullptr;
    }
    // Must come before any glyph is rendered: glyphs are kept after their first use and would not
    // pick up a later style change.
    TTF_SetFontStyle(face->font, synthetic);
    TTF_SetFontKerning(face->font, 1);
    // The constructor is private, so make_unique cannot be used here.
    auto font = std::unique_ptr<Font>(new Font(std::move(face), pixelSize));
    Font* raw = font.get();
    cache.emplace(std::move(key), std::move(font));
    return raw;
}

Font::Font(std::unique_ptr<Face> face, int pixelSize) : face_(std::move(face)), pixelSize_(pixelSize) {
    ascent_ = static_cast<float>(TTF_FontAscent(face_->font));
    // SDL_ttf reports the descent as a negative number; -5 is stored as 5, so height() can add the
    // two.
    descent_ = static_cast<float>(-TTF_FontDescent(face_->font));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(face_->font));
    // Place never widens the atlas, so large sizes need a wide one from the start.
    const int side = pixelSize_ > 64 ? 1024 : 256;
    atlas_ = std::make_shared<Texture>(side, side, Color(1, 1, 1, 0));
    // The solid block for lines: 3x3 opaque texels in the corner, sampled at its centre.
    const std::vector<uint8_t> solid(3 * 3 * 4, 255);
    atlas_->SetRegion(0, 0, 3, 3, solid.data());
    // Packing starts at x = 4, past the solid block and its padding, in a first row already 3
    // texels high.
    penX_ = 3 + kPadding;
    penY_ = 0;
    rowHeight_ = 3;
}

// Defined here, where Face is complete, because unique_ptr needs its destructor.
Font::~Font() = default;

// Doubles the height up to kMaxAtlas, so a 256-texel atlas can grow four times. At the limit it
// sets full_, which is never cleared, and leaves the texture as it is.
void Font::Grow() {
    const int w = atlas_->width(), h = atlas_->height();
    if (h >= kMaxAtlas) {
        full_ = true;
        return;
    }
    // Doubling the height keeps every glyph's texel position.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 2 * 4, 0);
    // New texels are white with zero alpha, like the initial fill, so filtering at a glyph's edge
    // does not blend in a dark colour.
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    // The width is unchanged, so the old rows fit unaltered at the front of the new buffer.
    std::copy(atlas_->pixels().begin(), atlas_->pixels().end(), pixels.begin());
    atlas_->SetPixels(w, h * 2, pixels.data());
    // Texel row 100 was at v = 100/256 and is now at 100/512, so coordinates computed earlier
    // point to the wrong place.
    ++g_atlasGeneration;
}

uint64_t Font::AtlasGeneration() {
    return g_atlasGeneration;
}

// Fills rows from left to right and starts a new one below the tallest glyph so far when the width
// runs out. In a 256-wide atlas with the pen at 250, a glyph 10 wide needs 261 and moves to the
// next row. Returns false, leaving x and y alone, when there is no room.
bool Font::Place(int width, int height, int& x, int& y) {
    while (!full_) {
        if (penX_ + width + kPadding > atlas_->width()) {
            penX_ = 0;
            penY_ += rowHeight_ + kPadding;
            rowHeight_ = 0;
        }
        // Growing adds only height, so a glyph wider than the atlas would otherwise make the loop
        // grow it to the limit for nothing.
        if (width + kPadding > atlas_->width()) return false;
        if (penY_ + height + kPadding <= atlas_->height()) {
            x = penX_;
            y = penY_;
            penX_ += width + kPadding;
            rowHeight_ = std::max(rowHeight_, height);
            return true;
        }
        // Tries again with the taller atlas, or leaves the loop if Grow has set full_. From then
        // on every new glyph is refused, whatever its size.
        Grow();
    }
    return false;
}

const Font::Glyph& Font::GetGlyph(char32_t cp) {
    if (cp < kDirectGlyphs) {
        if (const Glyph* g = direct_[cp]) return *g;
        const Glyph& g = Rasterise(cp);
        // Keeping the address is sound because unordered_map does not move its elements on a
        // rehash and no glyph is erased.
        direct_[cp] = &g;
        return g;
    }
    return Rasterise(cp);
}

const Font::Glyph& Font::Rasterise(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    // All zeros until filled in, so a glyph that cannot be rendered has no size and draws nothing.
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face_->font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(face_->font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    // In ARGB8888 the alpha is the top byte of each 32-bit pixel, which alphaAt relies on.
    SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (s) {
        SDL_LockSurface(s);
        // Crop the bitmap to its covered texels.
        int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
        auto alphaAt = [s](int x, int y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            return static_cast<uint8_t>(row[x] >> 24);
        };
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alphaAt(x, y) > 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        // A blank bitmap, such as a space, leaves x1 at -1 and fails this test; it takes no atlas
        // room but keeps its advance.
        if (x1 >= x0 && y1 >= y0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            if (Place(w, h, ax, ay)) {
                std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                        p[0] = p[1] = p[2] = 255;
                        p[3] = alphaAt(x0 + x, y0 + y);
                    }
                atlas_->SetRegion(ax, ay, w, h, rgba.data());
                g.x = ax;
                g.y = ay;
                g.width = w;
                g.height = h;
                // The bitmap's left edge sits at the pen plus the glyph's overhang, if any.
                g.left = static_cast<float>(std::min(0, minx) + x0);
                // Row 0 of the rendered surface lies at the ascent: with an ascent of 20 and 6
                // empty rows cropped, the top is 14 above the baseline.
                g.top = ascent_ - static_cast<float>(y0);
            } else {
                static bool warned = false;
                if (!warned) Log::Warning("[Font] glyph atlas is full; further glyphs are not drawn");
                warned = true;
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    // Stored even when rendering or placing failed, so the work is not repeated for that code
    // point.
    return glyphs_.emplace(cp, g).first->second;
}

float Font::Kerning(char32_t previous, char32_t current) const {
    // Zero stands for no previous glyph, as at the start of a run.
    if (previous == 0) return 0.0f;
    const uint64_t key = ((static_cast<uint64_t>(previous) << 32) | current) + 1;
    // The mask works as a modulo only while the table size is a power of two. For 'A' (65) and 'V'
    // (86) the sum is 2101 and the slot 53. Pairs that share a slot overwrite each other, and the
    // full key tells them apart.
    KerningSlot& slot = kerning_[(previous * 31u + current) & (kerning_.size() - 1)];
    if (slot.key == key) return slot.value;
    slot.key = key;
    slot.value = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face_->font, static_cast<Uint32>(previous),
                                                                   static_cast<Uint32>(current)));
    return slot.value;
}

}  // namespace engine
