/*
 * Collects vertices and indices in two arrays shared by all sections; a section only records its
 * range in each. The adding methods reach their section through Current(), which opens a plain
 * untextured one when none is open. Indices count from the section's first vertex, not from the
 * start of the array.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::Clear() {
    vertices.clear();
    indices.clear();
    sections.clear();
    sealed_ = false;
}

void UIMesh::BeginSection(const Texture* texture, bool alphaOnly) {
    if (!sections.empty() && !sealed_) {
        Section& last = sections.back();
        if (last.texture == texture && last.alphaOnly == alphaOnly) return;
        // A section without vertices is given the new texture in place, so no empty section stays
        // behind.
        if (last.vertexCount == 0) {
            last.texture = texture;
            last.alphaOnly = alphaOnly;
            return;
        }
    }
    Section s;
    s.texture = texture;
    s.alphaOnly = alphaOnly;
    s.firstVertex = static_cast<uint32_t>(vertices.size());
    s.firstIndex = static_cast<uint32_t>(indices.size());
    sections.push_back(s);
    sealed_ = false;
}

UIMesh::Section& UIMesh::Current() {
    if (sections.empty() || sealed_) BeginSection(nullptr, false);
    return sections.back();
}

uint32_t UIMesh::AddVertex(Vec2 position, Vec2 uv, const Color& color) {
    Section& s = Current();
    vertices.push_back({position, uv, color});
    return s.vertexCount++;
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    Section& s = Current();
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    s.indexCount += 3;
}

void UIMesh::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color) {
    Vertex2D* v = AppendQuads(1);
    for (int k = 0; k < 4; ++k)
        v[k] = {corners[k], uvs[k], color};
}

// The pointer returned goes straight into `vertices`, so it holds only until something is added
// again.
Vertex2D* UIMesh::AppendQuads(size_t count) {
    Section& s = Current();
    const size_t v = vertices.size(), i = indices.size();
    vertices.resize(v + 4 * count);
    indices.resize(i + 6 * count);
    uint32_t* out = indices.data() + i;
    for (size_t q = 0; q < count; ++q) {
        // With 4 vertices already in the section, the second new quad (q = 1) gets base 8 and the
        // triangles 8, 9, 10 and 8, 10, 11.
        const auto base = static_cast<uint32_t>(s.vertexCount + 4 * q);
        out[0] = base;
        out[1] = base + 1;
        out[2] = base + 2;
        out[3] = base;
        out[4] = base + 2;
        out[5] = base + 3;
        out += 6;
    }
    s.vertexCount += static_cast<uint32_t>(4 * count);
    s.indexCount += static_cast<uint32_t>(6 * count);
    return vertices.data() + v;
}

}  // namespace engine
