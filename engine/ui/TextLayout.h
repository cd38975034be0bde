// TextLayout: places the glyphs of styled runs in a rectangle: line breaks at spaces (and inside
// words longer than a line), alignment, line spacing and vertical truncation. Pure over the fonts:
// Text calls it and caches the result; tests call it directly.
#pragma once

#include <utility>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

struct TextSettings {
    std::string_view font = "Fonts/DejaVuSans.ttf";  // content path; must outlive the call
    int fontSize = 14;                               // canvas units
    FontStyle style = FontStyle::Normal;
    float pixelScale = 1.0f;  // screen pixels per local unit; glyphs are rasterised at fontSize * this
    Rect rect;                // local units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;  // multiple of the font's line distance
    Color color = Color::White();
};

// One glyph or line to draw: a local rectangle and the atlas texels it shows.
struct TextQuad {
    const Font* font = nullptr;
    Rect local;
    int texelX = 0, texelY = 0, texelWidth = 0, texelHeight = 0;  // atlas texels, y from the top
    Color color;               // the final colour: the run's (alpha times the label's) or the label's
    bool hasRunColor = false;  // set by a <color> tag
    Color runColor;
};

struct TextLine {
    size_t firstQuad = 0, quadCount = 0;
    std::string text;  // the line's characters, UTF-8, without the break
    float width = 0;   // local units, trailing spaces excluded
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    std::vector<TextLine> lines;  // the lines shown (after truncation)
    int totalLineCount = 0;       // lines before truncation
    float width = 0;              // widest line, local units
    float height = 0;             // height of the lines shown, local units
    bool fontMissing = false;
};

class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextRun>& runs, const TextSettings& settings);
    // The same into `out`, reusing its storage.
    static void Build(const std::vector<TextRun>& runs, const TextSettings& settings, TextLayoutResult& out);
    // Width of the widest line with no wrapping, in local units.
    static float PreferredWidth(const std::vector<TextRun>& runs, const TextSettings& settings);
    // Height of all lines when wrapped at `settings.rect.width` (unless overflowing), in local units.
    static float PreferredHeight(const std::vector<TextRun>& runs, const TextSettings& settings);
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<FontStyle> {
    static const std::vector<std::pair<std::string, FontStyle>>& Get();
};
template <>
struct EnumNames<TextAnchor> {
    static const std::vector<std::pair<std::string, TextAnchor>>& Get();
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static const std::vector<std::pair<std::string, HorizontalWrapMode>>& Get();
};
template <>
struct EnumNames<VerticalWrapMode> {
    static const std::vector<std::pair<std::string, VerticalWrapMode>>& Get();
};

}  // namespace engine
