/*
 * Turns a label's fields into styled runs, then a glyph layout, then textured quads, redoing a
 * stage only when its inputs have changed. The fields are public and set directly, so changes are
 * found by comparing them with stored keys. MeshKey() brings the layout up to date and
 * PopulateMesh() then draws from it, while the preferred sizes share the runs but keep caches of
 * their own. Colour is not part of the layout key, so recolouring a label changes its mesh key
 * without a new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstring>

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::pair<std::string, FontStyle>>& EnumNames<FontStyle>::Get() {
    // The table is built once, on the first call, and lasts until the program ends, so the
    // returned reference stays valid.
    static const std::vector<std::pair<std::string, FontStyle>> names = {
        {"Normal", FontStyle::Normal},
        {"Bold", FontStyle::Bold},
        {"Italic", FontStyle::Italic},
        {"BoldAndItalic", FontStyle::BoldAndItalic}};
    return names;
}

const std::vector<std::pair<std::string, TextAnchor>>& EnumNames<TextAnchor>::Get() {
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

const std::vector<std::pair<std::string, HorizontalWrapMode>>& EnumNames<HorizontalWrapMode>::Get() {
    static const std::vector<std::pair<std::string, HorizontalWrapMode>> names = {
        {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}};
    return names;
}

const std::vector<std::pair<std::string, VerticalWrapMode>>& EnumNames<VerticalWrapMode>::Get() {
    static const std::vector<std::pair<std::string, VerticalWrapMode>> names = {
        {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}};
    return names;
}

ENGINE_COMPONENT_DERIVED(Text, Graphic) {
    type.Field("text", &Text::text);
    type.Field("font", &Text::font);
    type.Field("fontSize", &Text::fontSize);
    type.Field("fontStyle", &Text::fontStyle);
    type.Field("alignment", &Text::alignment);
    type.Field("horizontalOverflow", &Text::horizontalOverflow);
    type.Field("verticalOverflow", &Text::verticalOverflow);
    type.Field("lineSpacing", &Text::lineSpacing);
    type.Field("supportRichText", &Text::supportRichText);
}

namespace {

// A label's text is a few bytes: compared here rather than in a library call.
bool SameText(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n > 32) return std::memcmp(p, q, n) == 0;
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

}  // namespace

// Parses again only when the text or the rich-text switch differs from the copies kept at the last
// parse. The returned vector is overwritten by the next call that finds a change.
const std::vector<TextRun>& Text::Runs() {
    if (!runsValid_ || runsRich_ != supportRichText || !SameText(runsText_, text)) {
        runsText_ = text;
        runsRich_ = supportRichText;
        runsValid_ = true;
        if (supportRichText && text.find('<') != std::string::npos) {
            runs_ = RichText::Parse(text);
        } else if (supportRichText && text.empty()) {
            runs_.clear();  // as parsing gives
        } else {
            // One plain run, its string reused: a label whose figures change each frame allocates nothing.
            runs_.resize(1);
            TextRun& run = runs_[0];
            run.text.assign(text);
            // The reused run may still carry a style or colour from an earlier parse, so all of
            // them are cleared.
            run.bold = run.italic = run.strike = false;
            run.color.reset();
        }
    }
    return runs_;
}

// Takes the square root of the area scale, so uneven scaling gives one mean factor: 2 across and 8
// up give sqrt(16) = 4. The 2x2 part leaves out translation, and the absolute value keeps a
// mirrored label's scale positive.
float Text::PixelScale() const {
    const Mat3 m = rectTransform().localToWorld();
    const float s = std::sqrt(std::fabs(glm::determinant(glm::mat2(m))));
    // A collapsed or non-finite transform falls back to 1, which keeps later divisions by the
    // scale finite.
    return std::isfinite(s) && s > 1e-6f ? s : 1.0f;
}

// The result's font is a view of this label's string, so use it before that string changes.
TextSettings Text::Settings(float pixelScale, const Rect& rect) const {
    TextSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.style = fontStyle;
    s.pixelScale = pixelScale;
    s.rect = rect;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.color = color;
    return s;
}

void Text::StoreKey(LayoutKey& k, float pixelScale, const Rect& rect) const {
    k.text.assign(text);
    k.font.assign(font);
    k.fontSize = fontSize;
    k.style = fontStyle;
    k.alignment = alignment;
    k.hOverflow = horizontalOverflow;
    k.vOverflow = verticalOverflow;
    k.lineSpacing = lineSpacing;
    k.pixelScale = pixelScale;
    k.rich = supportRichText;
    k.rect = rect;
}

// The cheap comparisons come first and the two strings last. A new field that affects layout has
// to be added here, in StoreKey() and in Settings(), or a stale layout would be returned. Colour
// is left out because PopulateMesh() reads it afresh.
bool Text::Matches(const LayoutKey& k, float pixelScale, const Rect& rect) const {
    return k.pixelScale == pixelScale && k.rect == rect && k.fontSize == fontSize && k.style == fontStyle &&
           k.alignment == alignment && k.hOverflow == horizontalOverflow && k.vOverflow == verticalOverflow &&
           k.lineSpacing == lineSpacing && k.rich == supportRichText && SameText(k.text, text) &&
           SameText(k.font, font);
}

const TextLayoutResult& Text::LayoutAt(float pixelScale, const Rect& rect) {
    if (!layoutValid_ || !Matches(layoutKey_, pixelScale, rect)) {
        TextLayout::Build(Runs(), Settings(pixelScale, rect), layout_);
        StoreKey(layoutKey_, pixelScale, rect);
        layoutValid_ = true;
        // The version stands for the whole layout in MeshKey(), so it has to change with each
        // rebuild.
        ++layoutVersion_;
    }
    return layout_;
}

const TextLayoutResult& Text::Layout() {
    return LayoutAt(PixelScale(), rectTransform().rect());
}

// The comma expression may rebuild the layout, and only then reads the version. Empty text uses 0,
// which no built layout has, as the first build already counts to 1.
uint64_t Text::MeshKey(const MeshContext& context) {
    // The quads come from the layout; their texture coordinates from the atlases' sizes.
    const uint64_t version = text.empty() ? 0 : (LayoutAt(context.pixelScale, context.rect), layoutVersion_);
    const uint64_t atlases = Font::AtlasGeneration();
    uint64_t h = MixKey(0xCBF29CE484222325ull, &version, sizeof version);
    h = MixKey(h, &atlases, sizeof atlases);
    // The vertices carry the colour but the layout version does not reflect it, so it is mixed in
    // here.
    return MixKey(h, &color, sizeof color);
}

void Text::PopulateMesh(UIMesh& mesh, const MeshContext& context) {
    if (text.empty()) return;
    // Right after MeshKey the layout it checked stands.
    const TextLayoutResult& layout =
        context.justKeyed && layoutValid_ ? layout_ : LayoutAt(context.pixelScale, context.rect);
    const std::vector<TextQuad>& quads = layout.quads;
    const Color32 labelColor = color;
    // Each pass emits one section and jumps to its end: quads on atlases A, A, B give a section of
    // two and a section of one.
    for (size_t first = 0; first < quads.size();) {
        // A stretch of glyphs from one atlas goes in at once.
        const Font* font = quads[first].font;
        size_t end = first + 1;
        while (end < quads.size() && quads[end].font->atlas() == font->atlas())
            ++end;
        mesh.BeginSection(font->atlas(), true);
        Vertex2D* v = mesh.AppendQuads(end - first);
        const float iw = 1.0f / static_cast<float>(font->atlasWidth());
        const float ih = 1.0f / static_cast<float>(font->atlasHeight());
        for (size_t i = first; i < end; ++i, v += 4) {
            const TextQuad& q = quads[i];
            const float u0 = q.texelX * iw, u1 = (q.texelX + q.texelWidth) * iw;
            // Texel rows count from the top while local y runs upwards, so the bottom corners
            // below take v1 and the top corners v0.
            const float v0 = q.texelY * ih, v1 = (q.texelY + q.texelHeight) * ih;
            const Rect& r = q.local;
            // The label's present alpha is applied here instead of reading q.color, which holds
            // the alpha from when the layout was built.
            const Color32 c =
                q.hasRunColor
                    ? Color32(Color(q.runColor.r, q.runColor.g, q.runColor.b, q.runColor.a * color.a))
                    : labelColor;
            v[0] = {{r.xMin(), r.yMin()}, {u0, v1}, c};
            v[1] = {{r.xMax(), r.yMin()}, {u1, v1}, c};
            v[2] = {{r.xMax(), r.yMax()}, {u1, v0}, c};
            v[3] = {{r.xMin(), r.yMax()}, {u0, v0}, c};
        }
        first = end;
    }
}

// Measured without wrapping, so the rectangle plays no part and an empty one goes into the key;
// resizing the label does not measure it again.
float Text::preferredWidth() const {
    const float scale = PixelScale();
    if (!widthValid_ || !Matches(widthKey_, scale, {})) {
        auto* self = const_cast<Text*>(this);
        preferredWidth_ = TextLayout::PreferredWidth(self->Runs(), Settings(scale, {}));
        StoreKey(widthKey_, scale, {});
        widthValid_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    const float scale = PixelScale();
    const Rect r = rectTransform().rect();
    // Only the width affects wrapping, so the key leaves out position and height, and a change of
    // height alone gets the cached value back.
    const Rect widthOnly{0, 0, r.width, 0};
    if (!heightValid_ || !Matches(heightKey_, scale, widthOnly)) {
        auto* self = const_cast<Text*>(this);
        preferredHeight_ = TextLayout::PreferredHeight(self->Runs(), Settings(scale, r));
        StoreKey(heightKey_, scale, widthOnly);
        heightValid_ = true;
    }
    return preferredHeight_;
}

}  // namespace engine
