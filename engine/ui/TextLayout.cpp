/*
 * Places text in screen pixels and converts the results to local units. Prepare() flattens the
 * runs into one list of items with advances, Break() cuts that list into line spans, and Build()
 * aligns the shown spans and emits their quads; the preferred sizes share the first two steps and
 * only measure. Items and spans live in per-thread scratch vectors, so one call must be done with
 * them before another starts on the same thread. If the label's font cannot be opened, the result
 * is empty or the size 0.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct Item {
    char32_t cp;
    uint32_t run;
    Font* font;
    const Font::Glyph* glyph;  // null for breaks and tabs; a font's glyphs stay where they are
    float advance;             // pixels, kerning with the previous glyph included
    bool space;
    bool newline;
};

struct Span {
    size_t begin, end;  // items, end exclusive; a hard break is not part of either line
};

// Adds a run's flags as bits, 1 for bold and 2 for italic: an italic run in a bold label gives 1 |
// 2 = 3. A run can add a style but not remove the label's own.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    const int b = static_cast<int>(base) | (bold ? 1 : 0) | (italic ? 2 : 0);
    return static_cast<FontStyle>(b);
}

// Rounds to whole pixels from 1 to 512: size 14 at scale 1.25 is 17.5, so 18. A NaN fails both
// comparisons and gives 1.
int PixelSize(const TextSettings& s) {
    // Clamped as a double first: INT32_MAX * a scale must not wrap round to a tiny size.
    const double pixels = std::round(static_cast<double>(s.fontSize) * static_cast<double>(s.pixelScale));
    return pixels >= 512.0 ? 512 : (pixels >= 1.0 ? static_cast<int>(pixels) : 1);
}

// Null when the label's font cannot be opened.
Font* Prepare(const std::vector<TextRun>& runs, const TextSettings& s, std::vector<Item>& items) {
    const int px = PixelSize(s);
    Font* base = Font::Get(s.font, px, s.style);
    if (!base) return nullptr;
    char32_t previous = 0;
    const Font* previousFont = nullptr;
    for (uint32_t r = 0; r < runs.size(); ++r) {
        // A run in the label's own style uses the font already found.
        const FontStyle style = Combine(s.style, runs[r].bold, runs[r].italic);
        Font* f = style == s.style ? base : Font::Get(s.font, px, style);
        // Without the styled face the run still shows, in the label's own style.
        if (!f) f = base;
        const std::string& text = runs[r].text;
        size_t pos = 0;
        while (pos < text.size()) {
            const auto lead = static_cast<unsigned char>(text[pos]);
            char32_t cp = lead < 0x80 ? (++pos, char32_t{lead}) : Utf8::Decode(text, pos);
            if (cp == U'\r') continue;
            // Filled in place: a temporary copied in stalls on every glyph.
            Item& it = items.emplace_back();
            it.cp = cp;
            it.run = r;
            it.font = f;
            it.glyph = nullptr;
            it.advance = 0.0f;
            it.space = false;
            it.newline = false;
            if (cp == U'\n') {
                it.newline = true;
                previous = 0;
                continue;
            }
            if (cp == U'\t') {
                it.space = true;
                it.advance = f->GetGlyph(U' ').advance * 4.0f;
            } else {
                it.space = cp == U' ' || cp == 0x00A0 || cp == 0x3000;
                it.glyph = &f->GetGlyph(cp);
                it.advance = it.glyph->advance;
                // Kerning needs both characters in one font. They may come from different runs, as
                // long as these share the font.
                if (f == previousFont) it.advance += f->Kerning(previous, cp);
            }
            previous = cp;
            previousFont = f;
        }
    }
    return base;
}

// Scratch kept between calls, so laying out a changed label does not allocate.
std::vector<Item>& ItemScratch() {
    static thread_local std::vector<Item> items;
    items.clear();
    return items;
}

// Fills lines greedily and goes back to the last space when a glyph would cross the edge. With
// advances of 10 and a width of 50, "aaa bb" overflows at the second b (60), so the line ends
// after the space and the next starts at the first b. The last span is added in every case: no
// items give one empty line, and a final newline leaves an empty line after it.
void Break(const std::vector<Item>& items, float maxWidth, std::vector<Span>& lines) {
    lines.clear();
    size_t start = 0;
    size_t lastBreak = 0;  // a line may end after the last space seen; 0 = none yet
    float width = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.newline) {
            lines.push_back({start, i});
            start = i + 1;
            lastBreak = 0;
            width = 0;
            continue;
        }
        if (it.space) {
            // Spaces may run past the edge; they are trailing and do not show.
            width += it.advance;
            lastBreak = i + 1;
            continue;
        }
        // The slack absorbs rounding when the rectangle is exactly as wide as the text. Requiring
        // i > start puts at least one item on a wrapped line, so a rectangle narrower than a glyph
        // still makes progress.
        if (width + it.advance > maxWidth + 0.01f && i > start) {
            const size_t end = lastBreak > start ? lastBreak : i;
            lines.push_back({start, end});
            start = end;
            lastBreak = 0;
            width = 0;
            // Glyphs already passed move to the new line, so their advances are counted again.
            for (size_t k = start; k < i; ++k)
                width += items[k].advance;
        }
        width += it.advance;
    }
    lines.push_back({start, items.size()});
}

std::vector<Span>& SpanScratch() {
    static thread_local std::vector<Span> spans;
    return spans;
}

float VisibleWidth(const std::vector<Item>& items, const Span& line) {
    size_t end = line.end;
    while (end > line.begin && items[end - 1].space)
        --end;
    float w = 0;
    for (size_t k = line.begin; k < end; ++k)
        w += items[k].advance;
    return w;
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, const TextSettings& s) {
    TextLayoutResult result;
    Build(runs, s, result);
    return result;
}

void TextLayout::Build(const std::vector<TextRun>& runs, const TextSettings& s, TextLayoutResult& result) {
    result.quads.clear();
    result.totalLineCount = 0;
    result.width = result.height = 0;
    result.fontMissing = false;
    size_t linesUsed = 0;  // lines are reused, so their texts keep their storage
    std::vector<Item>& items = ItemScratch();
    Font* base = Prepare(runs, s, items);
    if (!base) {
        result.lines.clear();
        result.fontMissing = true;
        return;
    }
    const float scale = s.pixelScale > 0.0f ? s.pixelScale : 1.0f;
    const float rectW = s.rect.width * scale, rectH = s.rect.height * scale;
    const float maxWidth = s.horizontalOverflow == HorizontalWrapMode::Wrap ? rectW : INFINITY;
    std::vector<Span>& lines = SpanScratch();
    Break(items, maxWidth, lines);
    result.totalLineCount = static_cast<int>(lines.size());

    const float lineHeight = base->lineSkip() * s.lineSpacing;
    const float fontHeight = base->height();
    size_t shown = lines.size();
    // Counts whole lines from the top, with half a pixel of slack. With line height 20, font
    // height 18 and a rectangle 50 high, 18 and 38 fit and 58 does not, so 2 lines show and the
    // block is 38 high.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        while (shown < lines.size() && static_cast<float>(shown) * lineHeight + fontHeight <= rectH + 0.5f)
            ++shown;
    }
    const float blockHeight = shown > 0 ? static_cast<float>(shown - 1) * lineHeight + fontHeight : 0.0f;
    const int anchor = static_cast<int>(s.alignment);
    // The anchor values run row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    const int column = anchor % 3, row = anchor / 3;
    // The upper edge of the text block, measured up from the rectangle's bottom: a block of 38 in
    // a height of 50 starts at 50 for upper, 44 for middle and 38 for lower.
    float top = rectH;
    if (row == 1) top = (rectH + blockHeight) * 0.5f;
    if (row == 2) top = blockHeight;

    const float toUnits = 1.0f / scale;  // one division per label, not four per glyph
    auto toLocal = [&](float px, float py, float pw, float ph) {
        return Rect{s.rect.x + px * toUnits, s.rect.y + py * toUnits, pw * toUnits, ph * toUnits};
    };
    auto finalColor = [&](const TextRun& run, TextQuad& q) {
        if (run.color) {
            q.hasRunColor = true;
            // The tag's own colour is kept beside the blended one, so Text can apply a later label
            // alpha without a new layout.
            q.runColor = *run.color;
            q.color = Color(run.color->r, run.color->g, run.color->b, run.color->a * s.color.a);
        } else {
            q.color = s.color;
        }
    };

    for (size_t li = 0; li < shown; ++li) {
        const Span& line = lines[li];
        const float lineWidth = VisibleWidth(items, line);
        float x = 0;
        if (column == 1) x = (rectW - lineWidth) * 0.5f;
        if (column == 2) x = rectW - lineWidth;
        x = std::round(x);
        const float baseline = std::round(top - base->ascent() - static_cast<float>(li) * lineHeight);

        if (linesUsed == result.lines.size()) result.lines.emplace_back();
        TextLine& out = result.lines[linesUsed++];
        out.text.clear();
        out.firstQuad = result.quads.size();
        out.width = lineWidth / scale;
        float pen = x;
        // Strike-through segments: one line per stretch of struck glyphs of one run.
        bool striking = false;
        float strikeFrom = 0;
        uint32_t strikeRun = 0;
        const Font* strikeFont = base;
        // Does nothing unless a strike is open, so the call after the loop is harmless when the
        // strike has already ended. Thickness grows with the size but stays at least one pixel:
        // size 28 gives 2.
        auto endStrike = [&](float to) {
            if (!striking) return;
            striking = false;
            const float thickness = std::max(1.0f, std::round(static_cast<float>(PixelSize(s)) / 14.0f));
            const float y = std::round(baseline + base->ascent() * 0.3f);
            TextQuad q;
            // Taking the solid texel from the struck glyph's font lets the bar join that atlas's
            // section in the mesh.
            q.font = strikeFont;
            q.local = toLocal(strikeFrom, y, to - strikeFrom, thickness);
            q.texelX = Font::kSolidTexel;
            q.texelY = Font::kSolidTexel;
            q.texelWidth = 1;
            q.texelHeight = 1;
            finalColor(runs[strikeRun], q);
            result.quads.push_back(q);
        };
        size_t visibleEnd = line.end;
        while (visibleEnd > line.begin && items[visibleEnd - 1].space)
            --visibleEnd;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = items[k];
            if (it.cp < 0x80) {
                out.text.push_back(static_cast<char>(it.cp));
            } else {
                Utf8::Append(out.text, it.cp);
            }
            const TextRun& run = runs[it.run];
            // The old strike closes before a new one may open, so neighbouring struck runs meet at
            // the same pen position, each in its own colour.
            if (striking && (it.run != strikeRun || k >= visibleEnd)) endStrike(pen);
            if (run.strike && !striking && k < visibleEnd) {
                striking = true;
                strikeFrom = pen;
                strikeRun = it.run;
                strikeFont = it.font;
            }
            if (!it.space && it.glyph) {
                const Font::Glyph& g = *it.glyph;
                if (g.width > 0 && g.height > 0) {
                    TextQuad& q = result.quads.emplace_back();
                    q.font = it.font;
                    // Prepare() folded the kerning into the advance, and the difference recovers
                    // it: an advance of 9 for a glyph of 10 means -1, which draws the glyph one
                    // pixel further left.
                    const float kern = it.advance - g.advance;
                    const float gx = pen + kern + g.left;
                    // The glyph's top is measured up from the baseline: baseline 30, top 12 and
                    // height 15 put its lower edge at 27, 3 pixels below the baseline.
                    q.local = toLocal(gx, baseline + g.top - static_cast<float>(g.height),
                                      static_cast<float>(g.width), static_cast<float>(g.height));
                    q.texelX = g.x;
                    q.texelY = g.y;
                    q.texelWidth = g.width;
                    q.texelHeight = g.height;
                    finalColor(run, q);
                }
            }
            pen += it.advance;
        }
        endStrike(pen);
        out.quadCount = result.quads.size() - out.firstQuad;
        result.width = std::max(result.width, out.width);
    }
    // Cuts off lines left over from an earlier, longer layout.
    result.lines.resize(linesUsed);
    result.height = blockHeight / scale;
}

float TextLayout::PreferredWidth(const std::vector<TextRun>& runs, const TextSettings& s) {
    std::vector<Item>& items = ItemScratch();
    if (!Prepare(runs, s, items)) return 0.0f;
    float widest = 0;
    std::vector<Span>& lines = SpanScratch();
    Break(items, INFINITY, lines);
    for (const Span& line : lines)
        widest = std::max(widest, VisibleWidth(items, line));
    return widest / (s.pixelScale > 0.0f ? s.pixelScale : 1.0f);
}

float TextLayout::PreferredHeight(const std::vector<TextRun>& runs, const TextSettings& s) {
    std::vector<Item>& items = ItemScratch();
    Font* base = Prepare(runs, s, items);
    if (!base) return 0.0f;
    const float scale = s.pixelScale > 0.0f ? s.pixelScale : 1.0f;
    const float maxWidth = s.horizontalOverflow == HorizontalWrapMode::Wrap ? s.rect.width * scale : INFINITY;
    std::vector<Span>& lines = SpanScratch();
    Break(items, maxWidth, lines);
    const size_t n = lines.size();
    // Break() yields at least one line, so n - 1 cannot wrap round. Three lines with a skip of 20
    // and a height of 18 give 58 pixels, or 29 units at scale 2. Vertical truncation plays no
    // part.
    return (static_cast<float>(n - 1) * base->lineSkip() * s.lineSpacing + base->height()) / scale;
}

}  // namespace engine
