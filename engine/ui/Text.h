// Text: a UTF-8 label drawn with a TrueType font (DejaVu Sans by default).
//
// Wraps at spaces within its rectangle (or overflows), aligns by `alignment`, spaces lines by
// `lineSpacing` (a multiple of the font's line distance) and drops lines that do not fit unless
// `verticalOverflow` is Overflow. With `supportRichText`, <b>, <i>, <s> and <color=...> tags style
// parts of the text (engine/ui/RichText.h). Glyphs are rasterised at the screen size of the label,
// so text stays sharp at any canvas scale. A font that cannot be opened logs one error and the
// label draws nothing. Sizes are canvas units.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text final : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::string font = "Fonts/DejaVuSans.ttf";  // content path
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    // The styled runs of `text` (one plain run without rich text).
    const std::vector<TextRun>& Runs();
    // The glyph layout in the current rectangle at the current screen scale.
    const TextLayoutResult& Layout();
    // Screen pixels per local unit, from the canvas and the elements' scales.
    float PixelScale() const;

    void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
    uint64_t MeshKey(const MeshContext& context) override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

private:
    struct LayoutKey {
        std::string text, font;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode hOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode vOverflow = VerticalWrapMode::Truncate;
        float lineSpacing = 0, pixelScale = 0;
        bool rich = false;
        Rect rect;
        bool operator==(const LayoutKey&) const = default;
    };
    // The layout settings from the current fields (the font path is this label's own).
    TextSettings Settings(float pixelScale, const Rect& rect) const;
    // True when `key` was made from the current fields at this scale and rectangle (no copies).
    bool Matches(const LayoutKey& key, float pixelScale, const Rect& rect) const;
    // Makes `key` describe the current fields at this scale and rectangle, reusing its strings.
    void StoreKey(LayoutKey& key, float pixelScale, const Rect& rect) const;
    const TextLayoutResult& LayoutAt(float pixelScale, const Rect& rect);

    std::string runsText_;
    bool runsRich_ = false;
    bool runsValid_ = false;
    std::vector<TextRun> runs_;
    LayoutKey layoutKey_;
    bool layoutValid_ = false;
    uint64_t layoutVersion_ = 0;  // counts the layouts built
    TextLayoutResult layout_;
    mutable LayoutKey widthKey_, heightKey_;
    mutable float preferredWidth_ = 0, preferredHeight_ = 0;
    mutable bool widthValid_ = false, heightValid_ = false;
};

}  // namespace engine
