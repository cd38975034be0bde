/*
 * Builds the mesh of a textured or plain rectangle, whole or partly filled. PopulateMesh fits the
 * rectangle to the texture's aspect if asked, then emits one quad for a simple image or a straight
 * fill, and leaves a partial radial fill to AddRadial. MeshKey hashes the same inputs, so the two
 * must change together.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::pair<std::string, Image::Type>>& EnumNames<Image::Type>::Get() {
    static const std::vector<std::pair<std::string, Image::Type>> names = {{"Simple", Image::Type::Simple},
                                                                           {"Filled", Image::Type::Filled}};
    return names;
}

const std::vector<std::pair<std::string, Image::FillMethod>>& EnumNames<Image::FillMethod>::Get() {
    static const std::vector<std::pair<std::string, Image::FillMethod>> names = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial360", Image::FillMethod::Radial360}};
    return names;
}

ENGINE_COMPONENT_DERIVED(Image, Graphic) {
    type.Field("sprite", &Image::sprite);
    type.Field("type", &Image::type);
    // Scene files cannot use "type" (it names the component there): "imageType" is the same field.
    type.Field("imageType", &Image::type);
    type.Field("fillMethod", &Image::fillMethod);
    // For Horizontal and Vertical, 1 means the right or top edge and any other value the opposite
    // one. Radial360 reads 0 to 3 as bottom, right, top and left.
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillClockwise", &Image::fillClockwise);
    type.Field("preserveAspect", &Image::preserveAspect);
}

namespace {

// Maps a point in `r` to texture coordinates, with v = 0 at the top edge. The rectangle must have
// a size, which PopulateMesh checks first.
Vec2 UvAt(const Rect& r, Vec2 p) {
    return {(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height};
}

void AddRectQuad(UIMesh& mesh, const Rect& r, const Rect& uvRect, const Color& c) {
    // uvRect is in 0..1 with v up; the mesh's v runs down from the top of the texture.
    const Vec2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Vec2 uvs[4] = {{uvRect.xMin(), 1.0f - uvRect.yMin()},
                         {uvRect.xMax(), 1.0f - uvRect.yMin()},
                         {uvRect.xMax(), 1.0f - uvRect.yMax()},
                         {uvRect.xMin(), 1.0f - uvRect.yMax()}};
    mesh.AddQuad(corners, uvs, c);
}

}  // namespace

// `texture` wins when both it and `sprite` are set; the result is null when neither is.
const Texture* Image::mainTexture() const {
    if (texture) return texture.get();
    return sprite.Get();
}

// A field that PopulateMesh starts to read must be added here, or the canvas keeps drawing the old
// mesh after it changes. The rectangle is left out because it belongs to the context.
uint64_t Image::MeshKey(const MeshContext& /*context*/) {
    const Texture* tex = mainTexture();
    // Gathered into an array so that the hash covers no padding bytes, whose values are not
    // defined.
    const int32_t ints[6] = {tex ? tex->width() : 0,
                             tex ? tex->height() : 0,
                             static_cast<int32_t>(type),
                             static_cast<int32_t>(fillMethod),
                             fillOrigin,
                             (fillClockwise ? 1 : 0) | (preserveAspect ? 2 : 0)};
    uint64_t h = MixKey(0xCBF29CE484222325ull, &color, sizeof color);
    h = MixKey(h, &tex, sizeof tex);
    h = MixKey(h, ints, sizeof ints);
    return MixKey(h, &fillAmount, sizeof fillAmount);
}

void Image::PopulateMesh(UIMesh& mesh, const MeshContext& context) {
    Rect r = context.rect;
    // Written as negations so that a NaN size is rejected too.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const Texture* tex = mainTexture();
    if (preserveAspect && tex && tex->width() > 0 && tex->height() > 0) {
        const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        const Vec2 c = r.center();
        // Shrinks the side that is too long and keeps the centre. A square texture in a 200x100
        // rectangle at x = 0 becomes 100x100 at x = 50.
        if (r.width / r.height > aspect) {
            r.width = r.height * aspect;
        } else {
            r.height = r.width / aspect;
        }
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    mesh.BeginSection(tex, false);
    if (type == Type::Simple) {
        AddRectQuad(mesh, r, {0, 0, 1, 1}, color);
        return;
    }
    const float amount = math::Clamp01(fillAmount);
    if (!(amount > 0.0f)) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // Cuts rectangle and texture by the same share, so the picture is revealed, not
            // squeezed. At 0.25 of a width of 200 the quad is 50 wide with u from 0 to 0.25; from
            // origin 1 it starts at 150 with u from 0.75.
            Rect part = r, uv{0, 0, 1, 1};
            part.width = r.width * amount;
            uv.width = amount;
            if (fillOrigin == 1) {
                part.x = r.xMax() - part.width;
                uv.x = 1.0f - amount;
            }
            AddRectQuad(mesh, part, uv, color);
            break;
        }
        case FillMethod::Vertical: {
            // Here uv still has v up, matching the rectangle; AddRectQuad flips it.
            Rect part = r, uv{0, 0, 1, 1};
            part.height = r.height * amount;
            uv.height = amount;
            if (fillOrigin == 1) {
                part.y = r.yMax() - part.height;
                uv.y = 1.0f - amount;
            }
            AddRectQuad(mesh, part, uv, color);
            break;
        }
        case FillMethod::Radial360:
            // A full turn covers the whole rectangle, so one quad replaces the fan.
            if (amount >= 1.0f) {
                AddRectQuad(mesh, r, {0, 0, 1, 1}, color);
            } else {
                AddRadial(mesh, r, color);
            }
            break;
    }
}

// Draws the swept part as a triangle fan from the centre to points on the rectangle's outline: the
// start, the corners passed and the end.
void Image::AddRadial(UIMesh& mesh, const Rect& r, const Color& c) const {
    constexpr float kTwoPi = 2.0f * math::kPi;
    const Vec2 center = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Start directions for the bottom, right, top and left origins.
    const float starts[4] = {-0.5f * math::kPi, 0.0f, 0.5f * math::kPi, math::kPi};
    const float a0 = starts[math::Clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise sweep subtracts.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = math::Clamp01(fillAmount) * kTwoPi;

    // Finds where a ray from the centre leaves the rectangle, at the nearer of the two edge
    // distances. With half sizes 100 and 50 at 45 degrees these are about 141 and 71, giving the
    // offset (50, 50). A ray parallel to an edge pair gets infinity instead of a division by
    // almost zero.
    auto edgePoint = [&](float angle) {
        const Vec2 d(std::cos(angle), std::sin(angle));
        const float tx = std::fabs(d.x) > 1e-7f ? hw / std::fabs(d.x) : INFINITY;
        const float ty = std::fabs(d.y) > 1e-7f ? hh / std::fabs(d.y) : INFINITY;
        return center + d * std::min(tx, ty);
    };
    // Corners passed on the way, in sweep order.
    struct Passed {
        float along;
        Vec2 point;
    };
    // Without the corners, a triangle would cut straight across them.
    std::vector<Passed> corners;
    for (Vec2 sign : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        const float angle = std::atan2(sign.y * hh, sign.x * hw);
        float along = std::fmod(dir * (angle - a0), kTwoPi);
        // fmod keeps the sign of its input, so this brings the distance into one positive turn.
        // Clockwise from the bottom of a square, the bottom left corner is at 45 degrees and the
        // bottom right at -45, which becomes 315.
        if (along < 0.0f) along += kTwoPi;
        // Both comparisons are strict because the start and end points are added separately.
        if (along > 0.0f && along < sweep)
            corners.push_back({along, center + Vec2(sign.x * hw, sign.y * hh)});
    }
    // The loop visits corners in a fixed order, while the sweep may start at any side and run
    // either way.
    std::sort(corners.begin(), corners.end(),
              [](const Passed& a, const Passed& b) { return a.along < b.along; });

    std::vector<Vec2> rim;
    rim.push_back(edgePoint(a0));
    for (const Passed& p : corners)
        rim.push_back(p.point);
    rim.push_back(edgePoint(a0 + dir * sweep));

    // The rim vertices follow the hub directly, so rim point i has index hub + 1 + i, which the
    // triangles below depend on.
    const uint32_t hub = mesh.AddVertex(center, UvAt(r, center), c);
    for (const Vec2& p : rim)
        mesh.AddVertex(p, UvAt(r, p), c);
    // Each neighbouring pair of rim points makes one triangle: half a square filled from the
    // bottom has four points and three triangles.
    for (uint32_t i = 0; i + 1 < rim.size(); ++i) {
        // Counter-clockwise triangles either way.
        if (fillClockwise) {
            mesh.AddTriangle(hub, hub + 2 + i, hub + 1 + i);
        } else {
            mesh.AddTriangle(hub, hub + 1 + i, hub + 2 + i);
        }
    }
}

// One unit per texel, or 0 without a texture.
float Image::preferredWidth() const {
    const Texture* tex = mainTexture();
    return tex ? static_cast<float>(tex->width()) : 0.0f;
}

float Image::preferredHeight() const {
    const Texture* tex = mainTexture();
    return tex ? static_cast<float>(tex->height()) : 0.0f;
}

}  // namespace engine
