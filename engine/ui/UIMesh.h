// UIMesh: the triangles a graphic produces for one frame, in sections by texture. Graphics fill
// it in their local units (relative to their pivot); the canvas moves the vertices to the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace engine {

class UIMesh {
public:
    struct Section {
        const Texture* texture = nullptr;  // null: plain colour
        bool alphaOnly = false;            // glyphs: texture alpha tinted by the vertex colour
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    };

    void Clear();
    // Starts a section drawn with `texture`, or goes on with the current one when it matches.
    void BeginSection(const Texture* texture, bool alphaOnly = false);
    // Closes the current section: what comes next starts a section of its own.
    void EndSection() { sealed_ = true; }
    // Adds a vertex to the current section and returns its index within the section.
    uint32_t AddVertex(Vec2 position, Vec2 uv, const Color& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners and uvs in the order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color);
    // Adds `count` quads to the current section, their triangles made; returns their 4 * count
    // vertices (each quad's in the order above) for the caller to fill.
    Vertex2D* AppendQuads(size_t count);

    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<Section> sections;

private:
    Section& Current();
    bool sealed_ = false;
};

}  // namespace engine
