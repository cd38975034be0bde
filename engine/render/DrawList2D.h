// DrawList2D: screen-space triangles for the UI, built by canvases each frame and drawn by the
// renderer after the 3D scene, in ascending sort order. Coordinates are screen pixels with the
// origin at the bottom-left (engine/core/Screen.h); colours are RGBA as the screen shows them,
// eight bits a channel, premultiplied by nothing (the renderer blends with source alpha).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A vertex colour as the screen takes it: eight bits a channel, each clamped to 0..1 and rounded.
// Four bytes instead of sixteen keep the UI's vertices small to build, copy and upload.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit: graphics and tests hand vertices a Color.
    constexpr Color32(const Color& c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    constexpr bool operator==(const Color32&) const = default;

private:
    static constexpr uint8_t Channel(float v) {
        // NaN reads as 0, like anything below the range.
        const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return static_cast<uint8_t>(c * 255.0f + 0.5f);
    }
};

struct Vertex2D {
    Vec2 position;
    Vec2 uv;  // 0..1, v = 0 at the top of the texture
    Color32 color;
};

struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left origin, pixels
    bool enabled = false;
};

struct DrawCommand2D {
    const Texture* texture = nullptr;  // null: plain colour (the white texture)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    ClipRect clip;
    // Text glyphs use the texture's alpha only, tinted by the vertex colour.
    bool alphaOnly = false;
};

class DrawList2D {
public:
    void Clear();
    // Adds a quad; corners in order bottom-left, bottom-right, top-right, top-left. Consecutive
    // quads with the same texture, clip and mode share one command (one draw call).
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color, const Texture* texture,
                 const ClipRect& clip = {}, bool alphaOnly = false);
    void AddRect(float x, float y, float width, float height, const Color& color,
                 const Texture* texture = nullptr, const ClipRect& clip = {});
    // Adds an arbitrary triangle fan or list already in vertex form (radial fills).
    void AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<uint32_t>& indices,
                      const Texture* texture, const ClipRect& clip = {}, bool alphaOnly = false);
    // The same from arrays; `indices` are relative to the first of `vertices`.
    void AddTriangles(const Vertex2D* vertices, size_t vertexCount, const uint32_t* indices,
                      size_t indexCount, const Texture* texture, const ClipRect& clip = {},
                      bool alphaOnly = false);
    void Reserve(size_t vertexCount, size_t indexCount);
    // Keeps the first `vertexCount` vertices and `indexCount` indices and the commands over them,
    // so drawing can go on from there (what follows is added again).
    void Truncate(size_t vertexCount, size_t indexCount);

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

    int sortOrder = 0;

private:
    DrawCommand2D& CommandFor(const Texture* texture, const ClipRect& clip, bool alphaOnly);
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
};

// The frame's UI draw lists. Canvases submit during LateUpdate (or their render hook); the
// renderer draws and clears them in step 9 of the frame. Lists must live until then.
class UIDrawQueue {
public:
    static void Submit(const DrawList2D* list);
    static const std::vector<const DrawList2D*>& Lists();  // sorted by sortOrder, then submission
    // Takes a list out again (its owner is going away before the renderer ran).
    static void Remove(const DrawList2D* list);
    static void Clear();
};

}  // namespace engine
